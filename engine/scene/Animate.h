// Animate: the action that plays an Animation on a sprite, showing frame k during the
// k-th slice of its duration and ending on the last frame. It shows the first frame
// as soon as it starts. When asked, stopping it (at its end or early) puts back the
// picture the sprite had before.
// Lifetime: a Ref like every action; it shares its Animation and, while running,
// holds the sprite's original texture.
#pragma once
#include "engine/action/ActionInterval.h"
#include "engine/base/Rect.h"
#include "engine/scene/Animation.h"

namespace engine {

class Sprite;

class Animate : public ActionInterval {
public:
    // Plays `animation`; `restoreOriginalFrame` puts the sprite's picture back on stop.
    static RefPtr<Animate> create(RefPtr<Animation> animation, bool restoreOriginalFrame = false);

    Animation* animation() const { return animation_.get(); }
    // The frame shown last (-1 before the first).
    int currentFrame() const { return current_; }

    void startWithTarget(Node* target) override;
    void update(float t) override;
    void stop() override;

private:
    Animate(RefPtr<Animation> animation, bool restore);

    RefPtr<Animation> animation_;
    bool restore_;
    Sprite* sprite_ = nullptr;
    RefPtr<Texture> original_;
    Rect originalRect_;
    int current_ = -1;
};

}  // namespace engine
