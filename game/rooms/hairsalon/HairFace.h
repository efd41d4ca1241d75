// HairFace: the girl's face in the hair salon — eye whites, eyeballs, body, eyebrows,
// lips and the two eyelids — and its moods: a blink, happy, angry and sad faces that
// go back to normal after a second, and the puffed-cheek face while the dryer blows.
// Lifetime: owned by the room; its sprites are children of the room node given at
// construction, which also runs the one-second return to normal.
#pragma once
#include "engine/base/Ref.h"
#include "engine/scene/Node.h"
#include "engine/scene/Sprite.h"

class HairFace {
public:
    static constexpr int kMoodActionTag = 7301;

    explicit HairFace(engine::Node* room);

    // The seven face parts at their places and z-orders.
    void build();
    // The 3 s reaction: r = random mod 10 picks happy (0), angry (1), sad (2) or a blink.
    void Random_Animation();
    void Happy_Animation();
    void Angry_Animation();
    void Sad_Animation();
    // Normal eyebrows and lips.
    void Normal_Animation();
    // One blink of both eyes.
    void EyeAnimation();
    // The dryer is on: squinting eyes, blowing lips and brows, until stopBlowing.
    void startBlowing();
    // Back to the normal pictures.
    void stopBlowing();

    engine::Sprite* leftEye() const { return eyeL_.get(); }
    engine::Sprite* rightEye() const { return eyeR_.get(); }
    engine::Sprite* eyebrows() const { return brows_.get(); }
    engine::Sprite* lips() const { return lips_.get(); }

private:
    void mood(const char* brows, const char* lips);

    engine::Node* room_;
    engine::RefPtr<engine::Sprite> white_, ball_, body_, brows_, lips_, eyeL_, eyeR_;
};
