#include "engine/scene/RenderCanvas.h"

#include <algorithm>
#include <cctype>

#include "engine/assets/FileUtils.h"
#include "engine/assets/PngCodec.h"
#include "engine/base/Log.h"

namespace engine {
namespace {

std::string canvasName() {
    static int next = 0;
    return "<canvas " + std::to_string(++next) + ">";
}

}  // namespace

RenderCanvas::RenderCanvas(int width, int height) : pixels_(std::max(width, 1), std::max(height, 1)) {
    texture_ = makeRef<Texture>(pixels_, canvasName());
    sprite_ = Sprite::createWithTexture(texture_);
    const Size size(float(pixels_.width()), float(pixels_.height()));
    setContentSize(size);
    setAnchorPoint({0.5f, 0.5f});
    sprite_->setPosition(size.width * 0.5f, size.height * 0.5f);
    addChild(sprite_);
}

RenderCanvas::~RenderCanvas() = default;

RefPtr<RenderCanvas> RenderCanvas::create(int width, int height) {
    if (width < 1 || height < 1) logf("render canvas: size %d x %d raised to at least 1 x 1", width, height);
    return RefPtr<RenderCanvas>(new RenderCanvas(width, height));
}

void RenderCanvas::begin() {
    if (renderer_) return;  // already open: drawing simply goes on
    renderer_ = std::make_unique<Renderer>(pixels_);
}

void RenderCanvas::end() {
    if (!renderer_) return;
    renderer_.reset();
    publish();
}

void RenderCanvas::clear(Color4B straight) {
    if (renderer_) {
        renderer_->clear(straight);
        return;
    }
    pixels_.fill(premultiply(straight));
    publish();
}

void RenderCanvas::drawNode(Node* node) {
    if (!node) return;
    const bool wasOpen = isDrawing();
    begin();
    node->visit(*renderer_, Affine::identity());
    if (!wasOpen) end();
}

void RenderCanvas::publish() { texture_->setImage(pixels_); }

bool RenderCanvas::saveToFile(const std::string& name, bool withAlpha) const {
    FileUtils& files = FileUtils::instance();
    if (name.empty() || files.writableFolder().empty()) {
        logf("render canvas: cannot save \"%s\": %s", name.c_str(),
             name.empty() ? "no file name" : "no writable folder set");
        return false;
    }
    const size_t dot = name.rfind('.');
    std::string ext = dot == std::string::npos ? std::string() : name.substr(dot);
    std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    if (ext == ".jpg" || ext == ".jpeg") withAlpha = false;
    return savePngFile(pixels_, files.writablePath(name), withAlpha);
}

}  // namespace engine
