// LoggingHost: the desktop's Host. Each call into the host becomes one log line with
// its name; sharing names the full path of the picture instead of opening anything.
// Lifetime: owned like any Host; plain values only.
#pragma once
#include "engine/platform/Host.h"

namespace engine {

class LoggingHost : public Host {
public:
    // A host with this frame, language and writable folder (where shared pictures are).
    LoggingHost(Size frame, std::string languageCode, std::string writableFolder);

    // The two-letter code of the user's locale (LC_ALL, LC_MESSAGES, LANG); "en" when unset or "C".
    static std::string languageFromEnvironment();

    // Changes the frame size (the desktop window was resized).
    void setFrameSize(Size frame) { frame_ = frame; }

    Size frameSize() const override { return frame_; }
    std::string deviceLanguageCode() const override { return language_; }
    void sharePicture(const std::string& fileName) override;
    void sendLanguageCode(const std::string& code) override;
    void showMoreButton() override;
    void hideMoreButton() override;
    void setHomeScreenPromotion(bool on) override;
    void showFullScreenAd() override;
    void handOverBackKey() override;
    void showMessageBox(const std::string& title, const std::string& text) override;

private:
    Size frame_;
    std::string language_;
    std::string writableFolder_;
};

}  // namespace engine
