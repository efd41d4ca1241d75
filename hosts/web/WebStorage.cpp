/*
 * Asks the page to save its storage whenever a file is written under the watched folder.
 */
#include "hosts/web/WebStorage.h"

#include <emscripten/em_js.h>
#include <emscripten/emscripten.h>

#include "engine/assets/FileUtils.h"

namespace web {
namespace {

EM_JS(void, page_save_storage, (), {
    Module.tressalyPage.saveStorage();
});

}  // namespace

void WebStorage::watch(const std::string& folder) {
    std::string prefix = folder;
    // The closing slash keeps siblings out: for /save, the path /save2/a does not match.
    if (!prefix.empty() && prefix.back() != '/') prefix += '/';
    engine::FileUtils::setWriteListener([prefix](const std::string& path) {
        if (path.compare(0, prefix.size(), prefix) == 0) page_save_storage();
    });
}

}  // namespace web
