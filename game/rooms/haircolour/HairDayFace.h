// HairDayFace: the girl of the hair-colour room wearing the look carried over from the
// make-up room — lenses, liner and lashes by their item numbers, and the painted
// eyebrows, lips, blush and eye shadow read back from the make-up room's capture
// pictures in the writable folder. She blinks every 4 s and her eyes follow the finger.
// A painted layer whose capture is missing or unreadable (the player left the make-up
// room by the back key before anything was saved) stays bare, with one log line.
// Lifetime: owned by the room; its sprites and the blink driver are children of the
// room layer given at construction.
#pragma once
#include <array>
#include <string>

#include "engine/base/Ref.h"
#include "engine/base/Vec2.h"
#include "engine/draw/Texture.h"
#include "engine/scene/Node.h"
#include "engine/scene/Sprite.h"
#include "game/shell/MakeUpCaptures.h"

class HairDayFace {
public:
    enum Part { kBody = 0, kHead = 1, kLeftEye = 2, kRightEye = 3, kBrows = 4, kLiner = 5, kLips = 6, kOpenEyes = 7,
                kClosedEyes = 8, kPartCount = 9 };
    static constexpr float kEyeFollow = 0.0125f;
    static constexpr float kBlinkSeconds = 0.3f;
    static constexpr float kBlinkEvery = 4.0f;

    static constexpr const char* kBrowCapture = kBrowCaptureFile;
    static constexpr const char* kLipsCapture = kLipsCaptureFile;
    static constexpr const char* kBlushCapture = kBlushCaptureFile;
    static constexpr const char* kShadowCapture = kShadowCaptureFile;

    explicit HairDayFace(engine::Node* room);

    // The nine face sprites at their places, then the carried-over look on them.
    void build();
    // Closes the eyes for 0.3 s, and again every 4 s.
    void setEyeBlink();
    // Turns both eyes towards a point of the room layer.
    void setEyeRotation(engine::Vec2 roomPoint);
    // Both eyes look ahead again.
    void stopEyeRotation();

    engine::Sprite* part(Part p) const { return parts_[size_t(p)].get(); }
    // The blush and eye-shadow pictures (null when that layer is not shown).
    engine::Sprite* blush() const { return blush_.get(); }
    engine::Sprite* eyeShadow() const { return shadow_.get(); }
    engine::Node* blinkDriver() const { return blink_.get(); }

private:
    void wearLook();

    engine::Node* room_;
    std::array<engine::RefPtr<engine::Sprite>, kPartCount> parts_;
    engine::RefPtr<engine::Sprite> blush_, shadow_;
    engine::RefPtr<engine::Node> blink_;
    engine::Vec2 leftHome_, rightHome_;
};
