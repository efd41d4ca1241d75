// The input is a particle definition file. Whatever it holds, the definition reads to
// sane values and an emitter built from it runs and draws a few frames (odd frame times
// included) without ever holding more particles than its limit.
#include "engine/assets/PropertyList.h"
#include "engine/draw/Image.h"
#include "engine/draw/Renderer.h"
#include "engine/scene/ParticleDefinition.h"
#include "engine/scene/ParticleEmitter.h"
#include "tests/fuzz/FuzzTargets.h"

namespace fuzz {

void particle(std::string_view input) {
    const engine::PlistValue root = engine::parsePropertyList(input);
    engine::ParticleDefinition definition = engine::ParticleDefinition::fromPropertyList(root, "fuzz.plist");
    if (definition.maxParticles < 0 || definition.maxParticles > engine::ParticleDefinition::kMaxParticles)
        failed("particle", "maxParticles out of range: " + std::to_string(definition.maxParticles));
    // Pictures have a target of their own; no file is read here.
    definition.textureFile.clear();
    const engine::RefPtr<engine::ParticleEmitter> emitter = engine::ParticleEmitter::createWithDefinition(definition);
    engine::Image target(40, 40);
    engine::Renderer renderer(target);
    const engine::Affine place = engine::Affine::translation(20, 20);
    constexpr float kFrames[] = {1 / 60.f, 1 / 60.f, 0.25f, 0, 1 / 60.f, 3.0f, 1 / 60.f, -1.0f, 1 / 30.f};
    for (float dt : kFrames) {
        emitter->update(dt);
        if (emitter->particleCount() > emitter->definition().maxParticles)
            failed("particle", "more particles than maxParticles");
        emitter->draw(renderer, place);
    }
    emitter->reset();
    emitter->update(1 / 60.f);
    emitter->draw(renderer, place);
}

}  // namespace fuzz
