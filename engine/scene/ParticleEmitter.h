// ParticleEmitter: a node that emits textured particles as its definition describes
// (gravity or radius mode) and draws them as quads centred on each particle.
// Particles are "free": each remembers where the emitter stood (in the parent's space)
// when it was emitted, so moving the emitter moves the source, not the particles
// already out. Per-frame work allocates nothing: storage for maxParticles is made once.
// Random values come from the seedable engine stream, so stepped runs repeat.
// Lifetime: the emitter updates itself every frame while it is in a running scene;
// with auto-remove on, it takes itself out of its parent once it has finished
// (emission over and no particle left). It holds its texture through RefPtr.
#pragma once
#include <string>
#include <vector>

#include "engine/draw/Texture.h"
#include "engine/scene/Node.h"
#include "engine/scene/ParticleDefinition.h"

namespace engine {

class ParticleEmitter : public Node {
public:
    // An emitter from a particle-definition file of the content folder, emitting at
    // once. A missing or broken file gives an emitter that emits nothing (logged).
    static RefPtr<ParticleEmitter> create(const std::string& file);
    // An emitter from a definition already at hand, emitting at once. A picture the
    // definition carries inline is drawn in place of its named texture; a bad one logs
    // one line and the named texture (or the soft dot) stands in.
    static RefPtr<ParticleEmitter> createWithDefinition(const ParticleDefinition& definition);

    // Starts emitting from the beginning of the duration; living particles go on.
    void start();
    // Stops emitting; living particles finish their lives.
    void stop();
    // Removes every living particle and starts emitting from the beginning.
    void reset();
    // True while emitting.
    bool isActive() const { return active_; }
    // True when emission is over and no particle is left.
    bool isFinished() const { return !active_ && particles_.empty(); }
    // The number of living particles.
    int particleCount() const { return int(particles_.size()); }

    // Removes the emitter from its parent once it has finished.
    void setAutoRemoveOnFinish(bool on) { autoRemove_ = on; }
    bool isAutoRemoveOnFinish() const { return autoRemove_; }

    // The values that shape new particles; changes apply to particles emitted later.
    // (maxParticles and the texture file are read only at creation: see below.)
    ParticleDefinition& definition() { return def_; }
    const ParticleDefinition& definition() const { return def_; }
    // Changes the number of particles alive at most (the youngest beyond it go).
    void setMaxParticles(int count);
    // Changes the particle texture (null: the built-in soft dot).
    void setTexture(RefPtr<Texture> texture);
    Texture* texture() const { return texture_.get(); }

    void onEnter() override;
    // Emits, ages and moves the particles by dt seconds.
    void update(float dt) override;
    void draw(Renderer& renderer, const Affine& transform) override;
    // The box of the living particles.
    Picture picture() override;
    // One square a particle: a shower's sparkles are far apart.
    void picturePieces(std::vector<Rect>& out) const override;

protected:
    explicit ParticleEmitter(const ParticleDefinition& definition);

private:
    struct Particle {
        Vec2 pos;        // offset from the source, in the emitter's space
        Vec2 origin;     // the emitter's position (parent space) at emission
        Color4F color, deltaColor;
        float size, deltaSize;
        float rotation, deltaRotation;
        float timeToLive;
        // gravity mode
        Vec2 dir;
        float radialAccel, tangentialAccel;
        // radius mode (radians)
        float angle, angularSpeed, radius, deltaRadius;
    };
    void emitOne();

    ParticleDefinition def_;
    RefPtr<Texture> texture_;
    std::vector<Particle> particles_;
    size_t capacity_ = 0;
    bool active_ = true;
    bool autoRemove_ = false;
    float elapsed_ = 0;
    float emitCounter_ = 0;
    uint64_t step_ = 0;  // counts the changes of the particles, for Picture::detail
};

}  // namespace engine
