// DressupGirl: the girl of the dress-up room, full length, rebuilt from the look in the
// game state: lenses, liner, lashes, crown and necklace by their item numbers, and the
// eyebrows, blush, eye shadow and lips painted in the make-up room, read back from its
// capture pictures in the writable folder. A painted layer whose capture is missing or
// unreadable (the player left the make-up room by the back key before anything was
// saved) shows the bare layer instead, with one log line. Her eyes follow the finger.
// Lifetime: owned by the room; its sprites are children of the character layer given
// at construction and live as long as that layer.
#pragma once
#include <string>

#include "engine/base/Ref.h"
#include "engine/base/Vec2.h"
#include "engine/draw/Texture.h"
#include "engine/scene/Node.h"
#include "engine/scene/Sprite.h"
#include "game/shell/MakeUpCaptures.h"

class DressupGirl {
public:
    static constexpr float kEyeFollow = 0.004f;
    static constexpr engine::Vec2 kLeftEyeHome{358, 854};
    static constexpr engine::Vec2 kRightEyeHome{413, 854};

    static constexpr const char* kBrowCapture = kBrowCaptureFile;
    static constexpr const char* kBlushCapture = kBlushCaptureFile;
    static constexpr const char* kShadowCapture = kShadowCaptureFile;
    static constexpr const char* kLipsCapture = kLipsCaptureFile;

    explicit DressupGirl(engine::Node* characterLayer);

    // Body, eye parts, eyeballs, eyebrows, blush, eye shadow, lips, liner and lashes.
    void buildFace();
    // The crown and the necklace (added after the wardrobe, as they sit above it).
    void buildCrownAndNecklace();

    // Moves both eyeballs a little towards a point of the room layer.
    void lookAt(engine::Vec2 roomPoint);
    // Both eyeballs back at their homes.
    void lookAhead();

    engine::Sprite* body() const { return body_.get(); }
    engine::Sprite* eyePart(int n) const { return n == 2 ? eyePart2_.get() : eyePart1_.get(); }
    engine::Sprite* leftEye() const { return leftEye_.get(); }
    engine::Sprite* rightEye() const { return rightEye_.get(); }
    engine::Sprite* eyeBrows() const { return brows_.get(); }
    engine::Sprite* blush() const { return blush_.get(); }
    engine::Sprite* eyeShadow() const { return shadow_.get(); }
    engine::Sprite* lips() const { return lips_.get(); }
    engine::Sprite* liner() const { return liner_.get(); }
    engine::Sprite* lashes() const { return lashes_.get(); }
    engine::Sprite* crown() const { return crown_.get(); }
    engine::Sprite* necklace() const { return necklace_.get(); }

private:
    // A sprite of `file` at `at` on the character layer.
    engine::RefPtr<engine::Sprite> add(const std::string& file, engine::Vec2 at, int z);
    // The painted layer's capture when its flag is set and the file reads; else null.
    static engine::RefPtr<engine::Texture> paintedLayer(bool isSet, const char* fileName);

    engine::Node* layer_;
    engine::RefPtr<engine::Sprite> body_, eyePart1_, eyePart2_, leftEye_, rightEye_;
    engine::RefPtr<engine::Sprite> brows_, blush_, shadow_, lips_, liner_, lashes_, crown_, necklace_;
};
