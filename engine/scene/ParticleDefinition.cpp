/*
 * Turns a parsed property list into the values a particle emitter runs on, and maps GL blend enums
 * to the renderer's own factors. The reader starts from a default definition and overwrites it
 * field by field, giving each lookup its own fallback so that a sparse dictionary still yields a
 * usable result. An excessive count, a texture path with folders and an undrawable blend pair are
 * replaced and logged under the caller's name. Nothing is kept between calls.
 */
#include "engine/scene/ParticleDefinition.h"

#include <algorithm>

#include "engine/base/Log.h"

namespace engine {

// On false, *out keeps its old value. A caller mapping a pair may therefore be left with one
// factor written and the other not, and has to reset both.
bool blendFactorFromGL(int glEnum, BlendFactor* out) {
    switch (glEnum) {
        case 0: *out = BlendFactor::Zero; return true;
        case 1: *out = BlendFactor::One; return true;
        case 769: *out = BlendFactor::OneMinusSrcColor; return true;
        case 770: *out = BlendFactor::SrcAlpha; return true;
        case 771: *out = BlendFactor::OneMinusSrcAlpha; return true;
        case 774: *out = BlendFactor::DstColor; return true;
        default: return false;
    }
}

ParticleDefinition ParticleDefinition::fromPropertyList(const PlistValue& d, const std::string& name) {
    ParticleDefinition p;
    auto num = [&d](const char* key, float fallback) { return float(d[key].asReal(fallback)); };
    // Joins prefix and channel into one key, so "startColor" reads "startColorRed" and so on. Each
    // channel falls back alone: a definition may give only the alpha.
    auto color = [&](const char* prefix, Color4F fallback) {
        const std::string k(prefix);
        return Color4F{num((k + "Red").c_str(), fallback.r), num((k + "Green").c_str(), fallback.g),
                       num((k + "Blue").c_str(), fallback.b), num((k + "Alpha").c_str(), fallback.a)};
    };

    // Only the value 1 selects radius mode; every other number means gravity.
    p.mode = d["emitterType"].asInteger(0) == 1 ? Mode::Radius : Mode::Gravity;
    p.duration = num("duration", p.duration);
    // Compared as a double first: a count past int's range is undefined to convert.
    const double asked = d["maxParticles"].asReal(0);
    if (asked > kMaxParticles) {
        logf(LogLevel::Warning, "scene", "particle definition %s: maxParticles %g is more than %d; %d kept", name.c_str(), asked, kMaxParticles,
             kMaxParticles);
        p.maxParticles = kMaxParticles;
    } else {
        // The fraction is dropped: 12.9 asks for 12 particles and 0.5 for none.
        p.maxParticles = asked > 0 ? int(asked) : 0;  // NaN and negatives ask for none
    }
    p.life = std::max(0.0f, num("particleLifespan", 0));
    p.lifeVariance = num("particleLifespanVariance", 0);
    p.emissionRate = num("emissionRate", 0);
    // Without a usable rate, the emitter fills up in one lifespan: 100 particles living 2 seconds
    // give 50 per second. The negated test catches NaN too, and a zero life leaves the rate at 0
    // instead of dividing by it.
    if (!(p.emissionRate > 0)) p.emissionRate = p.life > 0 ? float(p.maxParticles) / p.life : 0;
    p.angle = num("angle", 0);
    p.angleVariance = num("angleVariance", 0);
    p.sourcePosition = {num("sourcePositionx", 0), num("sourcePositiony", 0)};
    p.sourcePositionVariance = {num("sourcePositionVariancex", 0), num("sourcePositionVariancey", 0)};
    p.startSize = num("startParticleSize", 0);
    p.startSizeVariance = num("startParticleSizeVariance", 0);
    // An absent key gives the marker, not size 0, so particles keep the size they were born with.
    p.finishSize = num("finishParticleSize", kSameAsStart);
    // Particle designers spell this one key with a capital F.
    p.finishSizeVariance = num("finishParticleSizeVariance", num("FinishParticleSizeVariance", 0));
    p.startColor = color("startColor", p.startColor);
    p.startColorVariance = color("startColorVariance", p.startColorVariance);
    p.finishColor = color("finishColor", p.finishColor);
    p.finishColorVariance = color("finishColorVariance", p.finishColorVariance);
    p.rotationStart = num("rotationStart", 0);
    p.rotationStartVariance = num("rotationStartVariance", 0);
    p.rotationEnd = num("rotationEnd", 0);
    p.rotationEndVariance = num("rotationEndVariance", 0);
    p.textureFile = d["textureFileName"].asString();
    // The picture is looked up in the pack by its file name; a folder or an absolute
    // path written into a definition must not point the game anywhere else.
    if (const size_t slash = p.textureFile.find_last_of("/\\"); slash != std::string::npos) {
        logf(LogLevel::Warning, "scene", "%s: texture \"%s\" read as \"%s\"", name.c_str(), p.textureFile.c_str(),
             p.textureFile.c_str() + slash + 1);
        // "fx/dot.png" becomes "dot.png", and a path ending in a slash becomes empty, which counts
        // as naming no texture. The log comes first because it prints the uncut path.
        p.textureFile.erase(0, slash + 1);
    }
    p.textureImageData = d["textureImageData"].asString();

    p.gravity = {num("gravityx", 0), num("gravityy", 0)};
    p.speed = num("speed", 0);
    p.speedVariance = num("speedVariance", 0);
    p.radialAcceleration = num("radialAcceleration", 0);
    // Two spellings are accepted; the short one wins when both are present.
    p.radialAccelerationVariance = num("radialAccelVariance", num("radialAccelerationVariance", 0));
    p.tangentialAcceleration = num("tangentialAcceleration", 0);
    p.tangentialAccelerationVariance = num("tangentialAccelVariance", num("tangentialAccelerationVariance", 0));

    // Nothing orders the two radii: a minRadius above maxRadius makes particles travel outward.
    p.startRadius = num("maxRadius", 0);
    p.startRadiusVariance = num("maxRadiusVariance", 0);
    p.endRadius = num("minRadius", 0);
    p.endRadiusVariance = num("minRadiusVariance", 0);
    p.rotatePerSecond = num("rotatePerSecond", 0);
    p.rotatePerSecondVariance = num("rotatePerSecondVariance", 0);

    const int src = int(d["blendFuncSource"].asInteger(770));
    const int dst = int(d["blendFuncDestination"].asInteger(771));
    BlendFunc blend;
    // One unknown factor discards both, since half a pair would blend in a way nobody asked for.
    if (!blendFactorFromGL(src, &blend.src) || !blendFactorFromGL(dst, &blend.dst)) {
        logf(LogLevel::Warning, "scene", "particle definition %s: blend %d/%d not supported, drawn normally", name.c_str(), src, dst);
        blend = BlendFunc::normal();
    } else if (blend == BlendFunc{BlendFactor::SrcAlpha, BlendFactor::OneMinusSrcAlpha}) {
        // Our texels are premultiplied already: this pair means plain alpha blending.
        blend = BlendFunc::normal();
    }
    p.blend = blend;
    return p;
}

}  // namespace engine
