/*
 * Simulates a cloud of particles and draws each as a tinted, rotated square of one texture. A
 * definition is copied in at construction; once the node enters a scene, the per-frame update
 * emits new particles, moves the living ones and drops the dead. The active flag governs emission
 * only, so particles already in flight live out their time after a stop. Drawing and both bounds
 * methods work out a particle's place with the same formula and must change together. The step
 * counter goes into the reported picture, which is how the painter learns that the particles
 * changed.
 */
#include "engine/scene/ParticleEmitter.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/assets/EmbeddedPicture.h"
#include "engine/assets/TextureCache.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/draw/Renderer.h"

namespace engine {
namespace {

constexpr float kRadiansPerDegree = std::numbers::pi_v<float> / 180.0f;

// A uniform number in -1..1 from the engine stream.
float spread() { return float(randomFraction() * 2.0 - 1.0); }

float clamp01(float v) { return std::clamp(v, 0.0f, 1.0f); }

// The texture used when a definition names none: a soft white dot.
RefPtr<Texture> softDot() {
    // Built on the first call and then shared by every emitter that needs it.
    static RefPtr<Texture> dot = [] {
        constexpr int n = 32;
        Image img(n, n);
        for (int y = 0; y < n; ++y) {
            for (int x = 0; x < n; ++x) {
                // Maps pixel centres to -1..1: x = 0 gives -0.96875 and x = 31 gives 0.96875, so
                // the dot is symmetric.
                const float dx = (x + 0.5f) / n * 2 - 1, dy = (y + 0.5f) / n * 2 - 1;
                const float a = clamp01(1.0f - std::sqrt(dx * dx + dy * dy));
                // Squaring makes the edge fade softly: halfway out, a = 0.5 gives 64 of 255. The
                // same value in all four channels is white premultiplied by its alpha.
                const auto v = uint8_t(a * a * 255.0f + 0.5f);
                img.setPixel(x, y, Color4B{v, v, v, v});
            }
        }
        return makeRef<Texture>(std::move(img), "<particle dot>");
    }();
    return dot;
}

// Embedded particle pictures are stamps; anything bigger is a content fault.
constexpr int kEmbeddedSideLimit = 512;

// The picture a definition carries inside itself; null when it carries none, or a
// bad one (logged once here, and the named texture or the soft dot stands in).
RefPtr<Texture> embeddedTexture(const ParticleDefinition& d) {
    if (d.textureImageData.empty()) return nullptr;
    std::string error;
    Image image = decodeEmbeddedPicture(d.textureImageData, kEmbeddedSideLimit, &error);
    if (image.empty()) {
        logf(LogLevel::Warning, "scene", "particle texture embedded beside \"%s\" unusable (%s): drawing %s instead", d.textureFile.c_str(),
             error.c_str(), d.textureFile.empty() ? "the soft dot" : "the named file");
        return nullptr;
    }
    return makeRef<Texture>(std::move(image), "<embedded " + d.textureFile + ">");
}

}  // namespace

// The definition's source position becomes the node's position, so emitOne adds only its variance,
// and a later setPosition moves the source. An embedded picture wins over the named file, and the
// soft dot serves when neither is given.
ParticleEmitter::ParticleEmitter(const ParticleDefinition& definition) : def_(definition) {
    setAnchorPoint({0.5f, 0.5f});
    setPosition(def_.sourcePosition);
    setMaxParticles(def_.maxParticles);
    texture_ = embeddedTexture(def_);
    if (!texture_) texture_ = def_.textureFile.empty() ? softDot() : TextureCache::instance().load(def_.textureFile);
}

RefPtr<ParticleEmitter> ParticleEmitter::create(const std::string& file) {
    const PlistValue root = loadPropertyListFile(file);
    // A root of type none gets no message here; the warning is for a list that holds something
    // other than a dictionary.
    if (!root.isNone() && root.type() != PlistValue::Type::Dict)
        logf(LogLevel::Warning, "scene", "particle definition %s is not a dictionary: nothing is emitted", file.c_str());
    ParticleDefinition def = ParticleDefinition::fromPropertyList(root, file);
    // A missing or broken file emits nothing and is finished at once, so an emitter
    // set to remove itself does not linger.
    if (root.type() != PlistValue::Type::Dict) def.duration = 0;
    return createWithDefinition(def);
}

RefPtr<ParticleEmitter> ParticleEmitter::createWithDefinition(const ParticleDefinition& definition) {
    return RefPtr<ParticleEmitter>(new ParticleEmitter(definition));
}

// Keeps capacity_ equal to def_.maxParticles and within 0..kMaxParticles. Lowering it drops
// particles from the back of the list at once. The emission rate stays as it was, even if it was
// derived from the old count. Reserving up front means that emitting during play does not
// reallocate.
void ParticleEmitter::setMaxParticles(int count) {
    if (count > ParticleDefinition::kMaxParticles) {
        logf(LogLevel::Warning, "scene", "particle emitter: %d particles asked, %d kept", count, ParticleDefinition::kMaxParticles);
        count = ParticleDefinition::kMaxParticles;
    }
    def_.maxParticles = std::max(count, 0);
    capacity_ = size_t(def_.maxParticles);
    if (particles_.size() > capacity_) particles_.resize(capacity_);
    particles_.reserve(capacity_);
}

void ParticleEmitter::setTexture(RefPtr<Texture> texture) {
    texture_ = texture ? std::move(texture) : softDot();
    // Makes the picture differ even if the new texture happens to have the same revision number as
    // the old one.
    ++step_;
}

// Restarts the emission clock but leaves living particles alone; reset() is the one that clears
// them.
void ParticleEmitter::start() {
    active_ = true;
    elapsed_ = 0;
    emitCounter_ = 0;
}

void ParticleEmitter::stop() {
    active_ = false;
    emitCounter_ = 0;
}

void ParticleEmitter::reset() {
    // With no particles nothing was shown, so there is no change to report.
    if (!particles_.empty()) ++step_;
    particles_.clear();
    start();
}

void ParticleEmitter::onEnter() {
    Node::onEnter();
    // Asked for on each entry, because removal with clean-up ends the node's timers.
    scheduleUpdate();
}

// Each spread() takes the next number of the shared random stream, even where the variance is 0.
// Adding, removing or reordering a call therefore changes every random value drawn after it.
void ParticleEmitter::emitOne() {
    const ParticleDefinition& d = def_;
    Particle p{};
    p.timeToLive = std::max(0.0f, d.life + d.lifeVariance * spread());
    p.pos = {d.sourcePositionVariance.x * spread(), d.sourcePositionVariance.y * spread()};
    // Remembers where the emitter stood at birth, so that the particle can stay behind when the
    // emitter moves on.
    p.origin = position();

    const Color4F& sc = d.startColor; const Color4F& sv = d.startColorVariance;
    const Color4F& ec = d.finishColor; const Color4F& ev = d.finishColorVariance;
    const Color4F start{clamp01(sc.r + sv.r * spread()), clamp01(sc.g + sv.g * spread()),
                        clamp01(sc.b + sv.b * spread()), clamp01(sc.a + sv.a * spread())};
    const Color4F end{clamp01(ec.r + ev.r * spread()), clamp01(ec.g + ev.g * spread()),
                      clamp01(ec.b + ev.b * spread()), clamp01(ec.a + ev.a * spread())};
    // A particle that dies in its first frame changes nothing over its life.
    const float perSecond = p.timeToLive > 0 ? 1.0f / p.timeToLive : 0.0f;
    // Each changing value is stored as a start and a rate per second: red going from 0.2 to 1.0
    // over 2 seconds changes by 0.4 per second.
    p.color = start;
    p.deltaColor = {(end.r - start.r) * perSecond, (end.g - start.g) * perSecond,
                    (end.b - start.b) * perSecond, (end.a - start.a) * perSecond};

    p.size = std::max(0.0f, d.startSize + d.startSizeVariance * spread());
    // The marker is compared exactly and makes deltaSize 0; the finish variance is then ignored.
    const float endSize = d.finishSize == ParticleDefinition::kSameAsStart
                              ? p.size
                              : std::max(0.0f, d.finishSize + d.finishSizeVariance * spread());
    p.deltaSize = (endSize - p.size) * perSecond;

    p.rotation = d.rotationStart + d.rotationStartVariance * spread();
    const float endRotation = d.rotationEnd + d.rotationEndVariance * spread();
    p.deltaRotation = (endRotation - p.rotation) * perSecond;

    const float angle = (d.angle + d.angleVariance * spread()) * kRadiansPerDegree;
    if (d.mode == ParticleDefinition::Mode::Gravity) {
        const float speed = d.speed + d.speedVariance * spread();
        // Angle 0 points along +x and 90 along +y; a negative speed reverses the direction.
        p.dir = Vec2(std::cos(angle), std::sin(angle)) * speed;
        p.radialAccel = d.radialAcceleration + d.radialAccelerationVariance * spread();
        p.tangentialAccel = d.tangentialAcceleration + d.tangentialAccelerationVariance * spread();
    } else {
        p.radius = d.startRadius + d.startRadiusVariance * spread();
        const float endRadius = d.endRadius + d.endRadiusVariance * spread();
        p.deltaRadius = (endRadius - p.radius) * perSecond;
        p.angle = angle;
        p.angularSpeed = (d.rotatePerSecond + d.rotatePerSecondVariance * spread()) * kRadiansPerDegree;
        // Replaces the random offset set above, so in radius mode the source variance does not
        // move the starting point.
        p.pos = Vec2(std::cos(angle), std::sin(angle)) * p.radius;
    }
    particles_.push_back(p);
}

// Emission runs before the movement loop, so a newborn particle is already aged and moved by the
// full dt in its first frame.
void ParticleEmitter::update(float dt) {
    if (dt < 0) dt = 0;
    if (!particles_.empty()) ++step_;  // they move, or die
    if (active_) {
        if (def_.emissionRate > 0) {
            const float interval = 1.0f / def_.emissionRate;
            if (particles_.size() < capacity_) emitCounter_ += dt;
            // At 50 particles per second the interval is 0.02: a dt of 0.05 from an empty counter
            // emits two and carries 0.01 over to the next frame.
            while (particles_.size() < capacity_ && emitCounter_ > interval) {
                emitOne();
                ++step_;
                emitCounter_ -= interval;
            }
            // A full emitter does not bank time for a burst once particles die.
            emitCounter_ = std::min(emitCounter_, interval);
        }
        elapsed_ += dt;
        // A negative duration never ends; a duration of 0 stops at the first active update.
        if (def_.duration >= 0 && elapsed_ >= def_.duration) stop();
    }

    const bool gravity = def_.mode == ParticleDefinition::Mode::Gravity;
    for (size_t i = 0; i < particles_.size();) {
        Particle& p = particles_[i];
        p.timeToLive -= dt;
        if (p.timeToLive <= 0) {
            // Order does not matter for free particles of one emitter: swap out the dead.
            p = particles_.back();
            particles_.pop_back();
            // The index stays put, because this slot now holds the former last particle, which has
            // not been stepped yet.
            continue;
        }
        if (gravity) {
            const float len = p.pos.length();
            // A particle exactly on the source has no outward direction; the zero vector avoids
            // dividing by zero and leaves only gravity acting.
            const Vec2 radial = len > 0 ? p.pos / len : Vec2();
            const Vec2 tangential(-radial.y, radial.x);
            const Vec2 accel = radial * p.radialAccel + tangential * p.tangentialAccel + def_.gravity;
            // Velocity is updated before position, so this frame's acceleration already shows in
            // this frame's movement.
            p.dir += accel * dt;
            p.pos += p.dir * dt;
        } else {
            p.angle += p.angularSpeed * dt;
            p.radius += p.deltaRadius * dt;
            p.pos = Vec2(std::cos(p.angle), std::sin(p.angle)) * p.radius;
        }
        p.color.r += p.deltaColor.r * dt;
        p.color.g += p.deltaColor.g * dt;
        p.color.b += p.deltaColor.b * dt;
        p.color.a += p.deltaColor.a * dt;
        p.size = std::max(0.0f, p.size + p.deltaSize * dt);
        p.rotation += p.deltaRotation * dt;
        ++i;
    }

    if (autoRemove_ && isFinished() && parent()) {
        // Keep this emitter alive until the call returns: the parent may hold the last owner.
        RefPtr<Node> keep(this);
        // Must stay the last step: once keep goes out of scope this object may be gone, so no
        // member may be touched after it.
        removeFromParent();
    }
}

Picture ParticleEmitter::picture() {
    if (particles_.empty() || !texture_ || texture_->image().empty()) return {};
    const Image& image = texture_->image();
    // The same placement as draw(); a particle turned any way stays inside the circle
    // around its square, and the filter reaches one texel further.
    const Affine toLocal = nodeToParentTransform().inverted();
    const Vec2 here = position();
    float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    bool any = false;
    for (const Particle& p : particles_) {
        if (p.size <= 0) continue;
        const Vec2 at = p.pos + toLocal.applyVector(p.origin - here);
        // 0.7072 is just over half the diagonal of a unit square. A particle of size 20 with a
        // 32-texel picture reaches 20 * (0.7072 + 0.03125), about 14.8.
        const float reach = p.size * (0.7072f + 1.0f / float(std::min(image.width(), image.height())));
        // The first visible particle seeds the box; starting from the zeros would stretch it to
        // the emitter's origin.
        if (!any) x0 = x1 = at.x, y0 = y1 = at.y, any = true;
        x0 = std::min(x0, at.x - reach), x1 = std::max(x1, at.x + reach);
        y0 = std::min(y0, at.y - reach), y1 = std::max(y1, at.y + reach);
    }
    if (!any || !std::isfinite(x0) || !std::isfinite(x1) || !std::isfinite(y0) || !std::isfinite(y1)) return {};
    const Color3B c = color();
    // The covers stay empty: particles never claim to hide what is beneath them.
    return {Rect(x0, y0, x1 - x0, y1 - y0), texture_->revision(), step_, Rect(), Color4B{c.r, c.g, c.b, opacity()},
            pictureMode(def_.blend), {}, {}};
}

// Appends to the list without clearing it. Particles too faint for draw() to show are still
// included.
void ParticleEmitter::picturePieces(std::vector<Rect>& out) const {
    if (particles_.empty() || !texture_ || texture_->image().empty()) return;
    const Image& image = texture_->image();
    // The squares picture() bounds, one by one.
    const Affine toLocal = nodeToParentTransform().inverted();
    const Vec2 here = position();
    for (const Particle& p : particles_) {
        if (p.size <= 0) continue;
        const Vec2 at = p.pos + toLocal.applyVector(p.origin - here);
        const float reach = p.size * (0.7072f + 1.0f / float(std::min(image.width(), image.height())));
        out.push_back(Rect(at.x - reach, at.y - reach, 2 * reach, 2 * reach));
    }
}

void ParticleEmitter::draw(Renderer& renderer, const Affine& transform) {
    if (particles_.empty() || !texture_ || texture_->image().empty()) return;
    const Image& image = texture_->image();
    const Rect source(0, 0, float(image.width()), float(image.height()));
    const bool opaque = texture_->isOpaque();
    // Free particles: shift each by how far the emitter moved since it left, taken
    // back into the emitter's own space.
    const Affine toLocal = nodeToParentTransform().inverted();
    const Vec2 here = position();
    const float fade = opacity() / 255.0f;
    for (const Particle& p : particles_) {
        if (p.size <= 0) continue;
        // If the emitter stood at x = 100 at birth and is now at 130, the particle shifts by -30
        // in the parent's space and so appears to stay put.
        const Vec2 at = p.pos + toLocal.applyVector(p.origin - here);
        const float half = p.size * 0.5f;
        Affine place = Affine::translation(at.x, at.y);
        if (p.rotation != 0) {
            const float r = p.rotation * kRadiansPerDegree;
            const float c = std::cos(r), s = std::sin(r);
            place = place * Affine{c, -s, s, c, 0, 0};  // clockwise, like node rotation
        }
        // The rightmost step applies first: the square is centred on its own middle, then turned,
        // then moved into place.
        place = place * Affine::translation(-half, -half);
        // Opacity scales the alpha only: a particle at 0.5 under opacity 128 ends near 0.25.
        const Color4B tint = Color4F{p.color.r, p.color.g, p.color.b, p.color.a * fade}.toBytes();
        if (tint.a == 0) continue;
        // The quad is always square, so a texture that is not square is stretched to fit.
        renderer.drawImage(image, source, Size(p.size, p.size), transform * place, tint, def_.blend, opaque);
    }
}

}  // namespace engine
