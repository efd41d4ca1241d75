// RecordingHost: a Host for tests and the headless runner. Records every call into
// the host, by name with its arguments, and answers a frame size and language that
// the test sets.
// Lifetime: owned like any Host; records live until clear().
#pragma once
#include <string>
#include <vector>

#include "engine/platform/Host.h"

namespace engine {

struct HostCall {
    std::string name;               // the Host method, e.g. "sharePicture"
    std::vector<std::string> args;  // its arguments as text ("true"/"false" for flags)
};

class RecordingHost : public Host {
public:
    // A host with the 768 x 1024 frame and "en" until told otherwise.
    RecordingHost() = default;

    // Sets the frame size the host reports.
    void setFrameSize(Size frame) { frame_ = frame; }
    // Sets the language code the host reports.
    void setDeviceLanguageCode(std::string code) { language_ = std::move(code); }

    Size frameSize() const override { return frame_; }
    std::string deviceLanguageCode() const override { return language_; }
    void sharePicture(const std::string& fileName) override { record("sharePicture", {fileName}); }
    void sendLanguageCode(const std::string& code) override { record("sendLanguageCode", {code}); }
    void showMoreButton() override { record("showMoreButton", {}); }
    void hideMoreButton() override { record("hideMoreButton", {}); }
    void setHomeScreenPromotion(bool on) override { record("setHomeScreenPromotion", {on ? "true" : "false"}); }
    void showFullScreenAd() override { record("showFullScreenAd", {}); }
    void handOverBackKey() override { record("handOverBackKey", {}); }
    void showMessageBox(const std::string& title, const std::string& text) override {
        record("showMessageBox", {title, text});
    }

    // Every call so far, in order.
    const std::vector<HostCall>& calls() const { return calls_; }
    // How many calls had this name.
    size_t count(const std::string& name) const;
    // The latest call with this name, or nullptr.
    const HostCall* last(const std::string& name) const;
    // Forgets every call.
    void clear() { calls_.clear(); }

private:
    void record(std::string name, std::vector<std::string> args);

    Size frame_{768, 1024};
    std::string language_ = "en";
    std::vector<HostCall> calls_;
};

}  // namespace engine
