/*
 * Turns the progress of an interval action into a frame index and sets that frame's texture on a
 * sprite. startWithTarget() saves the sprite's texture and rectangle, update() swaps textures, and
 * stop() restores them if asked and lets go of the sprite.
 */
#include "engine/scene/Animate.h"

#include <algorithm>

#include "engine/base/Log.h"
#include "engine/scene/Sprite.h"

namespace engine {

// The base is built before the members, so the duration is read before the pointer is moved away.
Animate::Animate(RefPtr<Animation> animation, bool restore)
    : ActionInterval(animation ? animation->duration() : 0), animation_(std::move(animation)), restore_(restore) {}

RefPtr<Animate> Animate::create(RefPtr<Animation> animation, bool restoreOriginalFrame) {
    if (!animation) log(LogLevel::Warning, "scene", "animate: no animation given; it plays nothing");
    return RefPtr<Animate>(new Animate(std::move(animation), restoreOriginalFrame));
}

void Animate::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    sprite_ = dynamic_cast<Sprite*>(target);
    if (!sprite_ && target) log(LogLevel::Warning, "scene", "animate: the target is not a sprite; it plays nothing");
    // Forgets the frame of an earlier run, or update(0) could take frame 0 as already shown.
    current_ = -1;
    if (sprite_) {
        original_ = sprite_->textureRef();
        originalRect_ = sprite_->textureRect();
    }
    update(0);
}

void Animate::update(float t) {
    if (!sprite_ || !animation_ || animation_->frames().empty()) return;
    const auto& frames = animation_->frames();
    const int count = int(frames.size());
    const int total = count * int(animation_->loops());
    // Frame k shows during [k, k+1) / total of the run; t = 1 shows the last one.
    const int slot = std::clamp(int(std::clamp(t, 0.0f, 1.0f) * float(total)), 0, total - 1);
    // With 3 frames and 2 loops, t = 0.5 gives slot 3, which is frame 0 of the second loop; t = 1
    // is clamped to slot 5, frame 2.
    const int frame = slot % count;
    if (frame == current_) return;
    current_ = frame;
    sprite_->setTexture(frames[size_t(frame)]);
}

void Animate::stop() {
    if (restore_ && sprite_ && original_) {
        sprite_->setTexture(original_);
        sprite_->setTextureRect(originalRect_);
    }
    sprite_ = nullptr;
    original_.reset();
    ActionInterval::stop();
}

}  // namespace engine
