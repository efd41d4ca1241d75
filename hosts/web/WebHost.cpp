/*
 * Adds a page-side step to two host calls: each override runs LoggingHost's version first, then
 * calls into the page's JavaScript. Sharing also reports back to the game through the main-thread
 * queue.
 */
#include "hosts/web/WebHost.h"

#include <emscripten/em_js.h>
#include <emscripten/emscripten.h>

#include "engine/platform/MainThreadQueue.h"
#include "engine/run/Director.h"
#include "game/shell/EntryPoints.h"

namespace web {
namespace {

EM_JS(void, page_offer_download, (const char* path, const char* name), {
    Module.tressalyPage.offerDownload(UTF8ToString(path), UTF8ToString(name));
});

EM_JS(void, page_back_key_handed_over, (), {
    Module.tressalyPage.backKeyHandedOver();
});

}  // namespace

// The base is built before the member, so it gets writableFolder while it is still whole; only
// then is the string moved away.
WebHost::WebHost(std::string languageCode, std::string writableFolder)
    : engine::LoggingHost(engine::Director::kDesignSize, std::move(languageCode), writableFolder),
      writableFolder_(std::move(writableFolder)) {}

void WebHost::sharePicture(const std::string& fileName) {
    engine::LoggingHost::sharePicture(fileName);
    std::string path = writableFolder_;
    // Exactly one slash joins the two: both /save and /save/ give /save/a.png.
    if (!path.empty() && path.back() != '/') path += '/';
    page_offer_download((path + fileName).c_str(), fileName.c_str());
    // The phone's host says when its share sheet is done; a download is handed over at once.
    engine::MainThreadQueue::shared().post([] { appSaveShareCallback(); });
}

void WebHost::handOverBackKey() {
    engine::LoggingHost::handOverBackKey();
    page_back_key_handed_over();
}

}  // namespace web
