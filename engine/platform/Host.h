// Host: what the program around the game offers it — the window's frame size, the
// device language, and the calls the game makes into the host (share a picture, the
// language code, promotion button and flag, full-screen advert, back-key hand-over,
// message box). Every call is made on the main thread and nothing waits for an answer.
// Lifetime: a host installs one process-wide Host with setShared() at start-up; it
// lives until replaced or the process ends. Until then shared() answers a LoggingHost
// with the 768 x 1024 frame and "en". Main thread only.
#pragma once
#include <memory>
#include <string>

#include "engine/base/Size.h"

namespace engine {

class Host {
public:
    virtual ~Host() = default;

    // The installed host (a logging one when none was installed).
    static Host& shared();
    // Installs the process-wide host; nullptr goes back to the logging one.
    static void setShared(std::unique_ptr<Host> host);

    // The window's frame size in pixels.
    virtual Size frameSize() const = 0;
    // The device's two-letter language code, e.g. "en".
    virtual std::string deviceLanguageCode() const = 0;

    // Shares a picture just written into the writable folder under this file name.
    virtual void sharePicture(const std::string& fileName) = 0;
    // Tells the host the game's language (the language index as decimal text).
    virtual void sendLanguageCode(const std::string& code) = 0;
    // Shows the promotion "more" button.
    virtual void showMoreButton() = 0;
    // Hides the promotion "more" button.
    virtual void hideMoreButton() = 0;
    // Raises or lowers the home-screen promotion flag.
    virtual void setHomeScreenPromotion(bool on) = 0;
    // Shows a full-screen advertisement.
    virtual void showFullScreenAd() = 0;
    // Passes the back key on to the host, which decides about leaving the app.
    virtual void handOverBackKey() = 0;
    // Shows a message box with a title and a text.
    virtual void showMessageBox(const std::string& title, const std::string& text) = 0;
};

}  // namespace engine
