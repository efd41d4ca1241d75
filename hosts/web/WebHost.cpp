/*
 * Passes three of the game's host calls on to the page's script, each after the logging base class
 * has handled it. Strings cross as C pointers that the page converts before the call returns.
 */
#include "hosts/web/WebHost.h"

#include <emscripten/em_js.h>
#include <emscripten/emscripten.h>

#include <cstdlib>

#include "engine/run/Director.h"
#include "game/shell/EntryPoints.h"

namespace web {
namespace {

EM_JS(void, page_share_picture, (const char* path, const char* name), {
    Module.tressalyPage.sharePicture(UTF8ToString(path), UTF8ToString(name));
});

EM_JS(void, page_language_chosen, (int index), {
    Module.tressalyPage.languageChosen(index);
});

EM_JS(void, page_back_key_handed_over, (), {
    Module.tressalyPage.backKeyHandedOver();
});

}  // namespace

// The base is initialised before the member, so it receives the folder before the move empties it.
WebHost::WebHost(std::string languageCode, std::string writableFolder)
    : engine::LoggingHost(engine::Director::kDesignSize, std::move(languageCode), writableFolder),
      writableFolder_(std::move(writableFolder)) {}

void WebHost::sharePicture(const std::string& fileName) {
    engine::LoggingHost::sharePicture(fileName);
    std::string path = writableFolder_;
    if (!path.empty() && path.back() != '/') path += '/';
    // The page calls web_share_done when the share sheet closed or the download was offered.
    page_share_picture((path + fileName).c_str(), fileName.c_str());
}

void WebHost::sendLanguageCode(const std::string& code) {
    engine::LoggingHost::sendLanguageCode(code);
    // The game sends the language index as decimal text.
    char* end = nullptr;
    // The whole text must be a number: "12" sends 12, while "12x" stops at the x and sends
    // nothing. Empty text is tested separately, because strtol also ends at its terminator.
    const long index = std::strtol(code.c_str(), &end, 10);
    if (!code.empty() && end && *end == '\0') page_language_chosen(static_cast<int>(index));
}

void WebHost::handOverBackKey() {
    engine::LoggingHost::handOverBackKey();
    page_back_key_handed_over();
}

}  // namespace web
