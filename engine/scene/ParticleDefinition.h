// ParticleDefinition: every value that shapes a particle emitter, read from the usual
// particle-definition property list (emitterType, duration, maxParticles, emissionRate,
// particleLifespan, angle, speed, gravityx/y, radial and tangential acceleration, sizes,
// colours, rotations, source position and its variance, blend factors as GL enums,
// textureFileName and the picture it may carry inline (textureImageData), and the
// radius-mode radii and spin). Each "xxxVariance" widens its
// value by a uniform amount in -variance..+variance per particle.
// A plain value type.
#pragma once
#include <string>

#include "engine/assets/PropertyList.h"
#include "engine/base/Color.h"
#include "engine/base/Vec2.h"
#include "engine/draw/BlendFunc.h"

namespace engine {

struct ParticleDefinition {
    enum class Mode { Gravity, Radius };
    static constexpr float kForever = -1;   // duration that never ends
    static constexpr float kSameAsStart = -1;  // finish size that keeps the start size
    // A definition asking for more is a content fault; this many already fills the screen.
    static constexpr int kMaxParticles = 10000;

    Mode mode = Mode::Gravity;
    float duration = kForever;      // seconds of emission
    int maxParticles = 0;           // living particles at most (0..kMaxParticles)
    float emissionRate = 0;         // particles per second
    float life = 0, lifeVariance = 0;
    float angle = 0, angleVariance = 0;  // degrees, counter-clockwise from +x
    Vec2 sourcePosition, sourcePositionVariance;
    float startSize = 0, startSizeVariance = 0;
    float finishSize = 0, finishSizeVariance = 0;
    Color4F startColor{1, 1, 1, 1}, startColorVariance;
    Color4F finishColor{1, 1, 1, 0}, finishColorVariance;
    float rotationStart = 0, rotationStartVariance = 0;  // degrees, clockwise
    float rotationEnd = 0, rotationEndVariance = 0;
    BlendFunc blend = BlendFunc::normal();
    std::string textureFile;
    std::string textureImageData;  // base64 PNG (or gzip of one) drawn instead of textureFile

    // Gravity mode.
    Vec2 gravity;
    float speed = 0, speedVariance = 0;
    float radialAcceleration = 0, radialAccelerationVariance = 0;
    float tangentialAcceleration = 0, tangentialAccelerationVariance = 0;

    // Radius mode: particles circle the source, from the start radius to the end one.
    float startRadius = 0, startRadiusVariance = 0;  // "maxRadius"
    float endRadius = 0, endRadiusVariance = 0;      // "minRadius"
    float rotatePerSecond = 0, rotatePerSecondVariance = 0;  // degrees per second

    // Reads a definition dictionary; absent keys keep the defaults above. Unknown
    // blend enums fall back to normal blending, and a maxParticles past kMaxParticles is
    // cut to it, each with one log line naming `name`.
    static ParticleDefinition fromPropertyList(const PlistValue& dict, const std::string& name);
};

// Maps a GL blend factor enum (0, 1, 768..775) to ours; false for one we do not draw.
bool blendFactorFromGL(int glEnum, BlendFactor* out);

}  // namespace engine
