/*
 * Passes a squeeze request straight on, logs a finished share, and for adverts shows a message box
 * before recording availability under one shared key.
 */
#include "game/bridge/NativeCallbacks.h"

#include "engine/base/Log.h"
#include "engine/platform/Host.h"
#include "engine/store/UserDefaults.h"
#include "game/shell/ScreenFit.h"

namespace {
constexpr const char* kAdAvailableKey = "isAdColonyAdAvailable";
}  // namespace

void ScaleMyView(std::string_view text) { receiveScaleRequest(text); }

void saveShareCallback() { engine::log(engine::LogLevel::Info, "bridge", "Sharing Done"); }

void isAdColonyAdAvailable() {
    engine::Host::shared().showMessageBox("AdColony", "AdColony ad Available");
    engine::UserDefaults::shared().setBoolForKey(kAdAvailableKey, true);
    // With deferred writes on, this only marks the flag due; the next writeDue() hands it to the
    // writer thread.
    engine::UserDefaults::shared().flush();
}

void AdColonyVideoShown() {
    engine::Host::shared().showMessageBox("AdColony", "AdColony Video Compelte");
    engine::UserDefaults::shared().setBoolForKey(kAdAvailableKey, false);
    engine::UserDefaults::shared().flush();
}
