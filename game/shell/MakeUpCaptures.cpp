#include "game/shell/MakeUpCaptures.h"

#include <filesystem>

#include "engine/assets/FileUtils.h"
#include "engine/assets/PngCodec.h"
#include "engine/base/Log.h"

engine::RefPtr<engine::Texture> loadMakeUpCapture(const std::string& fileName) {
    const std::string path = engine::FileUtils::instance().writablePath(fileName);
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec)) {
        engine::logf("make-up capture missing (%s is not there: that layer stays bare)", path.c_str());
        return nullptr;
    }
    std::string error;
    engine::Image image = engine::loadPngFile(path, &error);
    if (image.empty()) {
        engine::logf("make-up capture %s cannot be read (%s): that layer stays bare", path.c_str(), error.c_str());
        return nullptr;
    }
    return engine::makeRef<engine::Texture>(std::move(image), path);
}
