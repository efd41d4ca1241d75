// Shared fixtures for the drawable node tests: a throw-away content folder with tiny
// pictures and property lists written into it, and pixel helpers in y-up coordinates.
#pragma once
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/assets/FileUtils.h"
#include "engine/assets/PngCodec.h"
#include "engine/assets/TextureCache.h"
#include "engine/draw/Image.h"
#include "engine/draw/Renderer.h"
#include "engine/scene/Node.h"

namespace nodes_test {

// A content folder and a writable folder under /tmp, removed again at the end.
class TempContent {
public:
    TempContent() {
        char pattern[] = "/tmp/tressaly-nodes-XXXXXX";
        root_ = mkdtemp(pattern);
        std::filesystem::create_directories(root_ / "content");
        std::filesystem::create_directories(root_ / "writable");
    }
    ~TempContent() {
        engine::TextureCache::instance().removeAll();
        std::error_code ec;
        std::filesystem::remove_all(root_, ec);
    }
    // Writes a picture into the content folder (call mount() afterwards).
    void picture(const std::string& name, const engine::Image& image) const {
        text(name, engine::encodePng(image, true));
    }
    // Writes a file into the content folder.
    void text(const std::string& name, const std::string& bytes) const {
        std::ofstream(root_ / "content" / name, std::ios::binary) << bytes;
    }
    // Points the engine's file utilities at the two folders (indexes the content).
    void mount() const {
        engine::TextureCache::instance().removeAll();
        ASSERT_TRUE(engine::FileUtils::instance().setContentFolder((root_ / "content").string()));
        ASSERT_TRUE(engine::FileUtils::instance().setWritableFolder((root_ / "writable").string()));
    }
    std::string writable(const std::string& name) const { return (root_ / "writable" / name).string(); }

private:
    std::filesystem::path root_;
};

// An image of one straight colour.
inline engine::Image solid(int w, int h, engine::Color4B straight) {
    engine::Image img(w, h);
    img.fill(engine::premultiply(straight));
    return img;
}

// The pixel at (x, y) with y counted upwards from the bottom row, as the scene does.
inline engine::Color4B at(const engine::Image& img, int x, int yUp) { return img.pixel(x, img.height() - 1 - yUp); }

// Draws a node (its own transform applied, nothing above it) into a fresh image.
inline engine::Image render(engine::Node& node, int w, int h) {
    engine::Image img(w, h);
    engine::Renderer r(img);
    node.visit(r, engine::Affine::identity());
    return img;
}

// True when two colours differ by at most `tol` per channel.
inline bool near(engine::Color4B a, engine::Color4B b, int tol = 2) {
    return std::abs(a.r - b.r) <= tol && std::abs(a.g - b.g) <= tol && std::abs(a.b - b.b) <= tol &&
           std::abs(a.a - b.a) <= tol;
}

}  // namespace nodes_test

// Readable failures for colours.
namespace engine {
inline void PrintTo(const Color4B& c, std::ostream* os) {
    *os << "(" << int(c.r) << "," << int(c.g) << "," << int(c.b) << "," << int(c.a) << ")";
}
}  // namespace engine
