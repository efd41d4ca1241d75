"""Particle definitions and the two language tables."""
from packgen import lang


def particle(**over):
    """A particle definition in the common key set; `over` replaces defaults."""
    d = {
        "emitterType": 0,
        "duration": 1.0,
        "maxParticles": 100,
        "particleLifespan": 1.0,
        "particleLifespanVariance": 0.3,
        "angle": 90.0,
        "angleVariance": 30.0,
        "speed": 150.0,
        "speedVariance": 40.0,
        "gravityx": 0.0,
        "gravityy": 0.0,
        "radialAcceleration": 0.0,
        "radialAccelVariance": 0.0,
        "tangentialAcceleration": 0.0,
        "tangentialAccelVariance": 0.0,
        "startParticleSize": 30.0,
        "startParticleSizeVariance": 10.0,
        "finishParticleSize": 10.0,
        "FinishParticleSizeVariance": 5.0,
        "startColorRed": 1.0, "startColorGreen": 1.0, "startColorBlue": 1.0, "startColorAlpha": 1.0,
        "startColorVarianceRed": 0.0, "startColorVarianceGreen": 0.0,
        "startColorVarianceBlue": 0.0, "startColorVarianceAlpha": 0.0,
        "finishColorRed": 1.0, "finishColorGreen": 1.0, "finishColorBlue": 1.0, "finishColorAlpha": 0.0,
        "finishColorVarianceRed": 0.0, "finishColorVarianceGreen": 0.0,
        "finishColorVarianceBlue": 0.0, "finishColorVarianceAlpha": 0.0,
        "rotationStart": 0.0, "rotationStartVariance": 0.0,
        "rotationEnd": 0.0, "rotationEndVariance": 0.0,
        "sourcePositionx": 0.0, "sourcePositiony": 0.0,
        "sourcePositionVariancex": 0.0, "sourcePositionVariancey": 0.0,
        "maxRadius": 0.0, "maxRadiusVariance": 0.0,
        "minRadius": 0.0, "minRadiusVariance": 0.0,
        "rotatePerSecond": 0.0, "rotatePerSecondVariance": 0.0,
        "blendFuncSource": 770,
        "blendFuncDestination": 1,
        "textureFileName": "HairParticleImage.png",
    }
    d.update(over)
    d["emissionRate"] = float(d["maxParticles"]) / max(float(d["particleLifespan"]), 0.01)
    return d


def default_job(name):
    return particle, ()


def tables():
    from packgen import particles
    t = {
        "MultiLanguage.plist": (lang.multi_language, ()),
        "LanguageName.plist": (lang.language_names, ()),
    }
    t.update(particles.tables())
    return t
