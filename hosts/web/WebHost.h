// WebHost: the Host of the browser page. Like the desktop's it logs every call into
// the host; sharing also hands the saved picture to the page (the device's share sheet,
// or a download), a language sent to the host tells the page which fonts it needs, and
// a back key handed over after the browser's own back gesture leaves the page, as the
// phone's back key leaves the app.
// Lifetime: owned like any Host; plain values only.
#pragma once
#include <string>

#include "engine/platform/LoggingHost.h"

namespace web {

class WebHost : public engine::LoggingHost {
public:
    // A host for the 768 x 1024 canvas with the browser's language and the folder
    // saved pictures are written to.
    WebHost(std::string languageCode, std::string writableFolder);

    void sharePicture(const std::string& fileName) override;
    void sendLanguageCode(const std::string& code) override;
    void handOverBackKey() override;

private:
    std::string writableFolder_;
};

}  // namespace web
