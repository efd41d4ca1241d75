#include "engine/scene/RenderCanvas.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <typeinfo>

#include "engine/assets/FileUtils.h"
#include "engine/assets/PngCodec.h"
#include "engine/base/Log.h"
#include "engine/scene/ClippingNode.h"
#include "engine/scene/Layer.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SpriteBatchNode.h"

namespace engine {
namespace {

std::string canvasName() {
    static int next = 0;
    return "<canvas " + std::to_string(++next) + ">";
}

// Pixels of `image` in the area whose alpha is below 255.
size_t countNotOpaque(const Image& image, int x0, int y0, int x1, int y1) {
    size_t n = 0;
    for (int y = y0; y < y1; ++y) {
        const uint8_t* p = image.row(y) + 3;
        for (int x = x0; x < x1; ++x) n += p[x * 4] != 255;
    }
    return n;
}

}  // namespace

RenderCanvas::RenderCanvas(int width, int height)
    : pixels_(std::max(width, 1), std::max(height, 1)),
      notOpaque_(static_cast<size_t>(pixels_.width()) * pixels_.height()) {
    // Clear like the pixels, without copying them.
    texture_ = makeRef<Texture>(Image(pixels_.width(), pixels_.height()), canvasName());
    sprite_ = Sprite::createWithTexture(texture_);
    const Size size(float(pixels_.width()), float(pixels_.height()));
    setContentSize(size);
    setAnchorPoint({0.5f, 0.5f});
    sprite_->setPosition(size.width * 0.5f, size.height * 0.5f);
    addChild(sprite_);
}

RenderCanvas::~RenderCanvas() = default;

RefPtr<RenderCanvas> RenderCanvas::create(int width, int height) {
    if (width < 1 || height < 1) logf(LogLevel::Warning, "scene", "render canvas: size %d x %d raised to at least 1 x 1", width, height);
    return RefPtr<RenderCanvas>(new RenderCanvas(width, height));
}

void RenderCanvas::begin() {
    if (renderer_) return;  // already open: drawing simply goes on
    renderer_.emplace(pixels_);
}

void RenderCanvas::end() {
    if (!renderer_) return;
    renderer_.reset();
    publish();
}

void RenderCanvas::clear(Color4B straight) {
    if (renderer_) {
        renderer_->clear(straight);
        touchAll();
        return;
    }
    pixels_.fill(premultiply(straight));
    // One colour everywhere: the opacity is known without a count.
    notOpaque_ = straight.a == 255 ? 0 : static_cast<size_t>(pixels_.width()) * pixels_.height();
    texture_->copyArea(pixels_, 0, 0, pixels_.width(), pixels_.height(), notOpaque_ == 0);
    touched_ = {};
}

void RenderCanvas::drawNode(Node* node) {
    if (!node) return;
    const bool wasOpen = isDrawing();
    begin();
    node->visit(*renderer_, Affine::identity());
    // Bounded after the visit: a node that lays itself out as it draws has its final size.
    if (!addBounds(*node, Affine::identity())) touchAll();
    if (!wasOpen) end();
}

bool RenderCanvas::addBounds(const Node& node, const Affine& parent) {
    if (!node.isVisible()) return true;  // Node::visit skips the subtree too
    const Affine t = parent * node.nodeToParentTransform();
    const std::type_info& kind = typeid(node);
    const Size size = node.contentSize();
    if (kind == typeid(Sprite)) {
        const Sprite& sprite = static_cast<const Sprite&>(node);
        const Rect& source = sprite.textureRect();
        if (sprite.texture() && source.size.width != 0 && source.size.height != 0) {
            // The renderer fades a quad's edges out over half a texel beyond it (and an eraser
            // or copy blend writes there too); a whole texel is a safe margin.
            const float gx = std::fabs(size.width / source.size.width);
            const float gy = std::fabs(size.height / source.size.height);
            if (!touch(t, -gx, -gy, size.width + gx, size.height + gy)) return false;
        }
    } else if (kind == typeid(LayerColor)) {
        if (!touch(t, 0, 0, size.width, size.height)) return false;
    } else if (kind != typeid(Node) && kind != typeid(Layer) && kind != typeid(Scene) &&
               kind != typeid(ClippingNode) && kind != typeid(SpriteBatchNode) &&
               kind != typeid(RenderCanvas)) {
        // Anything else may draw beyond its content (particles, text shadows, game layers
        // with a draw of their own): not bounded.
        return false;
    }
    // A clipping node only narrows what its children touch, so their boxes are enough.
    for (const RefPtr<Node>& child : node.children())
        if (!addBounds(*child, t)) return false;
    return true;
}

bool RenderCanvas::touch(const Affine& transform, float x0, float y0, float x1, float y1) {
    const Vec2 corners[4] = {transform.apply({x0, y0}), transform.apply({x1, y0}), transform.apply({x0, y1}),
                             transform.apply({x1, y1})};
    float minX = corners[0].x, maxX = minX, minY = corners[0].y, maxY = minY;
    for (const Vec2& c : corners) {
        if (!std::isfinite(c.x) || !std::isfinite(c.y)) return false;
        minX = std::min(minX, c.x), maxX = std::max(maxX, c.x);
        minY = std::min(minY, c.y), maxY = std::max(maxY, c.y);
    }
    // Pixel (x, y) covers [x, x + 1); one more pixel each side absorbs rounding.
    const float w = float(pixels_.width()), h = float(pixels_.height());
    const auto column = [w](float x) { return int(std::clamp(x, 0.0f, w)); };
    const auto row = [h](float y) { return int(std::clamp(h - y, 0.0f, h)); };
    Area a{column(std::floor(minX) - 1), row(std::ceil(maxY) + 1), column(std::ceil(maxX) + 1),
           row(std::floor(minY) - 1)};
    if (a.empty()) return true;
    if (touched_.empty()) {
        touched_ = a;
    } else {
        touched_ = {std::min(touched_.x0, a.x0), std::min(touched_.y0, a.y0), std::max(touched_.x1, a.x1),
                    std::max(touched_.y1, a.y1)};
    }
    return true;
}

void RenderCanvas::touchAll() { touched_ = {0, 0, pixels_.width(), pixels_.height()}; }

void RenderCanvas::publish() {
    const Area a = touched_;
    if (a.empty()) return;
    touched_ = {};
    const bool whole = a.x0 == 0 && a.y0 == 0 && a.x1 == pixels_.width() && a.y1 == pixels_.height();
    // What the area held before leaves the count, what it holds now joins it.
    const size_t before = whole ? notOpaque_ : countNotOpaque(texture_->image(), a.x0, a.y0, a.x1, a.y1);
    notOpaque_ = notOpaque_ - before + countNotOpaque(pixels_, a.x0, a.y0, a.x1, a.y1);
    texture_->copyArea(pixels_, a.x0, a.y0, a.x1, a.y1, notOpaque_ == 0);
}

bool RenderCanvas::savePath(const std::string& name, bool& withAlpha, std::string& path) const {
    FileUtils& files = FileUtils::instance();
    if (name.empty() || files.writableFolder().empty()) {
        logf(LogLevel::Warning, "scene", "render canvas: cannot save \"%s\": %s", name.c_str(),
             name.empty() ? "no file name" : "no writable folder set");
        return false;
    }
    const size_t dot = name.rfind('.');
    std::string ext = dot == std::string::npos ? std::string() : name.substr(dot);
    std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    if (ext == ".jpg" || ext == ".jpeg") withAlpha = false;
    path = files.writablePath(name);
    return true;
}

bool RenderCanvas::saveToFile(const std::string& name, bool withAlpha) const {
    std::string path;
    return savePath(name, withAlpha, path) && savePngFile(pixels_, path, withAlpha);
}

std::shared_ptr<BackgroundTask<bool>> RenderCanvas::saveToFileInBackground(const std::string& name,
                                                                           bool withAlpha) const {
    std::string path;
    if (!savePath(name, withAlpha, path)) return BackgroundTask<bool>::done(false);
    return BackgroundTask<bool>::start([pixels = pixels_, path, withAlpha] { return savePngFile(pixels, path, withAlpha); },
                                       [path] {
                                           logf(LogLevel::Warning, "scene", "cannot save '%s': out of memory", path.c_str());
                                           return false;
                                       });
}

}  // namespace engine
