"""The particle definitions the game loads by name.

Angles follow the usual convention: 0 to the right, 90 straight up, 270 down; gravity
in units per second squared, y up. Bursts have a finite duration so they end by
themselves; tools' streams run until the room stops them (-1).
"""
from packgen.plists import particle

SRC_ALPHA, ONE, ONE_MINUS_SRC_ALPHA = 770, 1, 771
DOT = "HairParticleImage.png"


def _colour(prefix, rgba, var=(0, 0, 0, 0)):
    r, g, b, a = rgba
    vr, vg, vb, va = var
    return {f"{prefix}ColorRed": r, f"{prefix}ColorGreen": g, f"{prefix}ColorBlue": b,
            f"{prefix}ColorAlpha": a,
            f"{prefix}ColorVarianceRed": vr, f"{prefix}ColorVarianceGreen": vg,
            f"{prefix}ColorVarianceBlue": vb, f"{prefix}ColorVarianceAlpha": va}


def _p(start, finish, start_var=(0, 0, 0, 0), finish_var=(0, 0, 0, 0), **kw):
    d = {}
    d.update(_colour("start", start, start_var))
    d.update(_colour("finish", finish, finish_var))
    d.update(kw)
    return particle(**d)


def event_burst():
    """Point burst: a quick ring of bright candy-coloured sparks."""
    return _p((1.0, 0.6, 0.8, 1.0), (1.0, 0.9, 0.4, 0.0), (0.0, 0.4, 0.2, 0.0), (0.0, 0.1, 0.4, 0.0),
              duration=0.3, maxParticles=120, particleLifespan=0.9, particleLifespanVariance=0.3,
              angle=90.0, angleVariance=180.0, speed=260.0, speedVariance=80.0,
              gravityy=-250.0, startParticleSize=34.0, startParticleSizeVariance=14.0,
              finishParticleSize=8.0, FinishParticleSizeVariance=4.0,
              rotationStart=0.0, rotationStartVariance=180.0, rotationEnd=360.0,
              blendFuncSource=SRC_ALPHA, blendFuncDestination=ONE, textureFileName=DOT)


def phase_complete():
    """Completion shower: confetti falling over the whole screen."""
    return _p((1.0, 0.55, 0.75, 1.0), (1.0, 0.85, 0.5, 0.0), (0.0, 0.45, 0.5, 0.0), (0.0, 0.2, 0.3, 0.0),
              duration=2.5, maxParticles=400, particleLifespan=2.6, particleLifespanVariance=0.6,
              angle=270.0, angleVariance=25.0, speed=120.0, speedVariance=60.0,
              gravityy=-160.0, tangentialAcceleration=0.0, tangentialAccelVariance=40.0,
              sourcePositionx=0.0, sourcePositiony=0.0,
              sourcePositionVariancex=400.0, sourcePositionVariancey=520.0,
              startParticleSize=40.0, startParticleSizeVariance=18.0,
              finishParticleSize=16.0, FinishParticleSizeVariance=8.0,
              blendFuncSource=SRC_ALPHA, blendFuncDestination=ONE, textureFileName=DOT)


def tap_hint():
    """Under the hint hand: a small ring that pops and fades."""
    return _p((1.0, 1.0, 1.0, 0.9), (1.0, 0.7, 0.9, 0.0), (0, 0, 0, 0.1), (0, 0, 0, 0),
              emitterType=1, duration=0.4, maxParticles=30, particleLifespan=0.6,
              particleLifespanVariance=0.1, angle=0.0, angleVariance=360.0, speed=0.0,
              maxRadius=10.0, maxRadiusVariance=0.0, minRadius=60.0, minRadiusVariance=0.0,
              rotatePerSecond=120.0, rotatePerSecondVariance=20.0,
              startParticleSize=22.0, startParticleSizeVariance=6.0, finishParticleSize=6.0,
              blendFuncSource=SRC_ALPHA, blendFuncDestination=ONE, textureFileName=DOT)


def shower():
    """The shower spray: water streaming down and to the left from the head."""
    return _p((0.65, 0.85, 1.0, 0.85), (0.8, 0.92, 1.0, 0.0), (0.1, 0.05, 0.0, 0.1), (0, 0, 0, 0),
              duration=-1.0, maxParticles=160, particleLifespan=0.7, particleLifespanVariance=0.15,
              angle=230.0, angleVariance=12.0, speed=260.0, speedVariance=40.0,
              gravityy=-420.0, sourcePositionVariancex=10.0, sourcePositionVariancey=6.0,
              startParticleSize=14.0, startParticleSizeVariance=5.0,
              finishParticleSize=8.0, FinishParticleSizeVariance=3.0,
              blendFuncSource=SRC_ALPHA, blendFuncDestination=ONE_MINUS_SRC_ALPHA,
              textureFileName="sprywater.png")


def hub_shower():
    """The little shower in the hub's spa window (the hub narrows it further)."""
    return _p((0.6, 0.85, 1.0, 0.9), (0.75, 0.9, 1.0, 0.0),
              duration=-1.0, maxParticles=40, particleLifespan=0.7, particleLifespanVariance=0.0,
              angle=270.0, angleVariance=10.0, speed=90.0, speedVariance=15.0,
              gravityy=-120.0, sourcePositionVariancex=4.0,
              startParticleSize=10.0, startParticleSizeVariance=0.0, finishParticleSize=10.0,
              blendFuncSource=SRC_ALPHA, blendFuncDestination=ONE_MINUS_SRC_ALPHA,
              textureFileName="sprywater.png")


def dryer_air():
    """Warm air puffs blown out of the dryer's nozzle."""
    return _p((1.0, 1.0, 1.0, 0.45), (1.0, 0.95, 0.9, 0.0), (0, 0, 0, 0.1), (0, 0, 0, 0),
              duration=-1.0, maxParticles=70, particleLifespan=0.6, particleLifespanVariance=0.2,
              angle=180.0, angleVariance=15.0, speed=280.0, speedVariance=60.0,
              startParticleSize=18.0, startParticleSizeVariance=6.0,
              finishParticleSize=48.0, FinishParticleSizeVariance=10.0,
              blendFuncSource=SRC_ALPHA, blendFuncDestination=ONE, textureFileName=DOT)


def hair_oil():
    """Golden oil drops sprinkling down from the bottle."""
    return _p((1.0, 0.82, 0.3, 0.95), (1.0, 0.65, 0.2, 0.0), (0.0, 0.1, 0.1, 0.05), (0, 0, 0, 0),
              duration=-1.0, maxParticles=60, particleLifespan=0.8, particleLifespanVariance=0.2,
              angle=270.0, angleVariance=20.0, speed=90.0, speedVariance=30.0,
              gravityy=-300.0, sourcePositionVariancex=12.0,
              startParticleSize=16.0, startParticleSizeVariance=5.0, finishParticleSize=6.0,
              blendFuncSource=SRC_ALPHA, blendFuncDestination=ONE, textureFileName=DOT)


def soap_bubbles():
    """Soap bubbles rising slowly and wobbling."""
    return _p((1.0, 1.0, 1.0, 0.9), (1.0, 1.0, 1.0, 0.0), (0, 0, 0, 0.1), (0, 0, 0, 0),
              duration=-1.0, maxParticles=40, particleLifespan=1.4, particleLifespanVariance=0.4,
              angle=90.0, angleVariance=40.0, speed=60.0, speedVariance=25.0,
              gravityy=30.0, tangentialAcceleration=0.0, tangentialAccelVariance=30.0,
              sourcePositionVariancex=30.0, sourcePositionVariancey=20.0,
              startParticleSize=26.0, startParticleSizeVariance=12.0,
              finishParticleSize=34.0, FinishParticleSizeVariance=10.0,
              blendFuncSource=SRC_ALPHA, blendFuncDestination=ONE_MINUS_SRC_ALPHA,
              textureFileName="ShampooBubble.png")


def steam():
    """Steam rising from the steamer: soft white clouds that grow and fade."""
    return _p((1.0, 1.0, 1.0, 0.55), (1.0, 1.0, 1.0, 0.0), (0, 0, 0, 0.1), (0, 0, 0, 0),
              duration=-1.0, maxParticles=80, particleLifespan=1.6, particleLifespanVariance=0.4,
              angle=90.0, angleVariance=18.0, speed=70.0, speedVariance=20.0,
              gravityy=20.0, sourcePositionVariancex=18.0,
              startParticleSize=30.0, startParticleSizeVariance=10.0,
              finishParticleSize=90.0, FinishParticleSizeVariance=20.0,
              blendFuncSource=SRC_ALPHA, blendFuncDestination=ONE_MINUS_SRC_ALPHA, textureFileName=DOT)


def powder():
    """Face powder puffing out of the applier: fine peach dust."""
    return _p((1.0, 0.88, 0.8, 0.7), (1.0, 0.92, 0.88, 0.0), (0, 0.04, 0.04, 0.1), (0, 0, 0, 0),
              duration=-1.0, maxParticles=90, particleLifespan=0.9, particleLifespanVariance=0.3,
              angle=90.0, angleVariance=180.0, speed=50.0, speedVariance=25.0,
              gravityy=-30.0, sourcePositionVariancex=16.0, sourcePositionVariancey=10.0,
              startParticleSize=12.0, startParticleSizeVariance=6.0, finishParticleSize=26.0,
              blendFuncSource=SRC_ALPHA, blendFuncDestination=ONE_MINUS_SRC_ALPHA, textureFileName=DOT)


def small_puff(col):
    """A little pop where a pimple or a brow hair comes away."""
    return _p(col + (1.0,), col + (0.0,), (0.05, 0.05, 0.05, 0.0), (0, 0, 0, 0),
              duration=0.2, maxParticles=24, particleLifespan=0.5, particleLifespanVariance=0.15,
              angle=90.0, angleVariance=180.0, speed=90.0, speedVariance=30.0,
              gravityy=-120.0, startParticleSize=14.0, startParticleSizeVariance=5.0,
              finishParticleSize=4.0,
              blendFuncSource=SRC_ALPHA, blendFuncDestination=ONE, textureFileName=DOT)


def tables():
    return {
        "eventPartical1.plist": (event_burst, ()),
        "PhaseCompleteParticle.plist": (phase_complete, ()),
        "TapParticalNew.plist": (tap_hint, ()),
        "shower_view1_particle.plist": (shower, ()),
        "my_Shower.plist": (hub_shower, ()),
        "DrierNew.plist": (dryer_air, ()),
        "HairOilParticalNew.plist": (hair_oil, ()),
        "Buble.plist": (soap_bubbles, ()),
        "steamSp.plist": (steam, ()),
        "talkemsp.plist": (powder, ()),
        "New_pimple.plist": (small_puff, ((1.0, 0.75, 0.7),)),
        "eyebrow_pra.plist": (small_puff, ((1.0, 0.95, 0.7),)),
    }
