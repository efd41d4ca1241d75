/*
 * Turns a saved make-up layer back into a texture, or gives null when the file fails a check. The
 * loader finds the capture in the writable folder, reads it whole, compares the size in its PNG
 * header with that of a matching content picture, and only then decodes it. The file name ties the
 * two together, since cutPicture maps it to the picture that sets the expected size.
 */
#include "game/shell/MakeUpCaptures.h"

#include <filesystem>
#include <string_view>

#include "engine/assets/FileUtils.h"
#include "engine/assets/PngCodec.h"
#include "engine/base/Log.h"

namespace {

// The make-up picture whose size each capture is cut at.
const char* cutPicture(std::string_view fileName) {
    if (fileName == kBrowCaptureFile) return "Eye-Brow-1_Use_1_1.png";
    if (fileName == kShadowCaptureFile) return "Eye Shadow 1_Use.png";
    if (fileName == kBlushCaptureFile) return "Blusher 1_Use.png";
    if (fileName == kLipsCaptureFile) return "Lipe 1_Use.png";
    return nullptr;
}

}  // namespace

// An unknown name gives the zero size before a file is looked for, so nothing is reported; a known
// picture that cannot be found, read or measured is reported as missing.
engine::Size makeUpCaptureSize(const std::string& fileName) {
    const char* picture = cutPicture(fileName);
    if (!picture) return {};
    std::string bytes;
    int w = 0, h = 0;
    const std::string path = engine::FileUtils::instance().fullPathFor(picture);
    if (path.empty() || !engine::FileUtils::readFile(path, bytes) || !engine::readPngSize(bytes, w, h)) {
        engine::FileUtils::instance().reportMissing(picture);
        return {};
    }
    return engine::Size(float(w), float(h));
}

engine::RefPtr<engine::Texture> loadMakeUpCapture(const std::string& fileName) {
    const std::string path = engine::FileUtils::instance().writablePath(fileName);
    // With the error code passed in, a failed file query returns false instead of throwing; a
    // folder under that name counts as missing too.
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec)) {
        engine::logf(engine::LogLevel::Warning, "shell", "make-up capture missing (%s is not there: that layer stays bare)", path.c_str());
        return nullptr;
    }
    std::string bytes;
    if (!engine::FileUtils::readFile(path, bytes)) {
        engine::logf(engine::LogLevel::Warning, "shell", "make-up capture %s cannot be read (cannot read file): that layer stays bare", path.c_str());
        return nullptr;
    }
    // Only a picture of the size the room cut is one: anything else (a huge one would
    // cost the tablet hundreds of megabytes and cover the room) is refused unread.
    const engine::Size expected = makeUpCaptureSize(fileName);
    int w = 0, h = 0;
    // Bytes without a readable PNG size skip this test and fall through to decodePng, whose error
    // text then reaches the log. If the content picture could not be measured, the expected size
    // is 0 x 0 and a capture of real size is refused.
    if (engine::readPngSize(bytes, w, h) && engine::Size(float(w), float(h)) != expected) {
        engine::logf(engine::LogLevel::Warning, "shell", "make-up capture %s cannot be read (it is %d x %d, not the %g x %g it is cut at): that layer stays bare",
                     path.c_str(), w, h, double(expected.width), double(expected.height));
        return nullptr;
    }
    std::string error;
    engine::Image image = engine::decodePng(bytes, &error);
    if (image.empty()) {
        engine::logf(engine::LogLevel::Warning, "shell", "make-up capture %s cannot be read (%s): that layer stays bare", path.c_str(), error.c_str());
        return nullptr;
    }
    return engine::makeRef<engine::Texture>(std::move(image), path);
}
