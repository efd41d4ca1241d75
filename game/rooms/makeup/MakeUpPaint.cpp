#include "game/rooms/makeup/MakeUpPaint.h"

#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "engine/assets/FileUtils.h"
#include "engine/assets/TextureCache.h"
#include "engine/draw/Texture.h"
#include "engine/scene/ClippingNode.h"
#include "engine/base/Log.h"
#include "game/shell/GameState.h"
#include "game/shell/MakeUpCaptures.h"

using engine::Vec2;
using makeup::Paint;

namespace {

constexpr engine::Color4B kClear{0, 0, 0, 0};
constexpr int kFirstBrowShape = 1;  // the bare brows every visit starts from
// Draws a picture's pixels over the target's as they are, transparent ones included.
constexpr engine::BlendFunc kCopy{engine::BlendFactor::One, engine::BlendFactor::Zero};

std::string eyeBrowBase(int shape) {
    char name[48];
    std::snprintf(name, sizeof name, "EyeBrowDummyMP_%d.png", shape);
    return name;
}

bool& gameFlag(Paint c) {
    switch (c) {
        case Paint::EyeBrow: return isEyeBrowSet;
        case Paint::EyeShadow: return isEyeShadowSet;
        case Paint::Blush: return isBlushSet;
        case Paint::Lips: break;
    }
    return isLipsticSet;
}

}  // namespace

MakeUpPaint::MakeUpPaint(engine::Layer* room, engine::Node* character) : room_(room), character_(character) {}

int MakeUpPaint::bakeKind(Paint c) {
    switch (c) {
        case Paint::Blush: return 1;
        case Paint::EyeBrow: return 2;
        case Paint::EyeShadow: return 3;
        case Paint::Lips: return 4;
    }
    return 0;
}

Vec2 MakeUpPaint::captureCorner(Paint c) {
    // The cut points put some corners on half or fractional pixels; cutting and putting
    // back there would resample the paint at every save and reload, so the face would
    // blur a little more on every visit. Whole pixels keep a capture exact.
    const Vec2 corner = kCanvasCentre - makeup::captureCutPoint(c);
    return {std::round(corner.x), std::round(corner.y)};
}

Vec2 MakeUpPaint::capturePlace(Paint c, engine::Size size) {
    // Put back exactly where it was cut from, so a saved face does not creep either.
    const Vec2 corner = captureCorner(c);
    if (c == Paint::Blush) return {corner.x + size.width / 2, corner.y};  // anchored at its bottom
    return {corner.x + size.width / 2, corner.y + size.height / 2};
}

engine::RefPtr<engine::Sprite> MakeUpPaint::loadCapture(Paint c) const {
    engine::RefPtr<engine::Texture> texture = loadMakeUpCapture(makeup::captureFile(c));
    return texture ? engine::Sprite::createWithTexture(texture) : nullptr;
}

void MakeUpPaint::requestPictures() {
    // The bare pictures and the first colours buildSprites puts up, and the brush. Captures
    // are left out: they are read from the writable folder when the room is built.
    for (const char* name : {"makeUp_character_9.png", "Eye Shadow Dummy.png", "Eye Shadow 10_Use.png",
                             "makeUp_character_5.png", "Blusher 7_Use.png", "LipeDummy.png", "Lipe 1_Use.png",
                             "Brush.png"})
        engine::TextureCache::instance().load(name);
    engine::TextureCache::instance().load(eyeBrowBase(kFirstBrowShape));
}

void MakeUpPaint::buildSprites() {
    // Eyebrows: the bare brows of the face, or the last saved ones.
    Layer& brow = layer(Paint::EyeBrow);
    brow.base = engine::Sprite::create(eyeBrowBase(kFirstBrowShape));
    brow.base->setPosition(366, 640);
    brow.base->setOpacity(0);
    character_->addChild(brow.base);
    brow.makeUp = isEyeBrowSet ? loadCapture(Paint::EyeBrow) : nullptr;
    brow.restored = brow.makeUp != nullptr;
    if (brow.makeUp) {
        brow.makeUp->setPosition(capturePlace(Paint::EyeBrow, brow.makeUp->contentSize()));
    } else {
        brow.makeUp = engine::Sprite::create("makeUp_character_9.png");
        brow.makeUp->setPosition(366, 640);
        brow.makeUp->setScaleX(0.8f);
    }
    character_->addChild(brow.makeUp, 15);

    Layer& shadow = layer(Paint::EyeShadow);
    shadow.base = engine::Sprite::create("Eye Shadow Dummy.png");
    shadow.base->setPosition(363, 593);
    shadow.base->setOpacity(0);
    character_->addChild(shadow.base);
    shadow.makeUp = isEyeShadowSet ? loadCapture(Paint::EyeShadow) : nullptr;
    shadow.restored = shadow.makeUp != nullptr;
    if (shadow.makeUp) {
        shadow.makeUp->setPosition(capturePlace(Paint::EyeShadow, shadow.makeUp->contentSize()));
    } else {
        shadow.makeUp = engine::Sprite::create("Eye Shadow 10_Use.png");
        shadow.makeUp->setPosition(363, 593);
        shadow.makeUp->setOpacity(0);
    }
    character_->addChild(shadow.makeUp, 10);

    Layer& blush = layer(Paint::Blush);
    blush.base = engine::Sprite::create("makeUp_character_5.png");
    blush.base->setPosition(370, 429);
    character_->addChild(blush.base);
    blush.makeUp = engine::Sprite::create("Blusher 7_Use.png");
    blush.makeUp->setAnchorPoint({0.5f, 0});
    blush.makeUp->setPosition(360, 417);
    blush.makeUp->setScaleY(0.8f);
    blush.makeUp->setOpacity(0);
    character_->addChild(blush.makeUp, 5);

    Layer& lips = layer(Paint::Lips);
    lips.base = engine::Sprite::create("LipeDummy.png");
    lips.base->setPosition(365, 431);
    lips.base->setOpacity(0);
    character_->addChild(lips.base);
    if (isLipsticSet) {
        engine::logf(engine::LogLevel::Debug, "make-up", "lips capture: %s",
                     engine::FileUtils::instance().writablePath(makeup::captureFile(Paint::Lips)).c_str());
        lips.makeUp = loadCapture(Paint::Lips);
    }
    lips.restored = lips.makeUp != nullptr;
    if (lips.makeUp) {
        lips.makeUp->setPosition(capturePlace(Paint::Lips, lips.makeUp->contentSize()));
    } else {
        lips.makeUp = engine::Sprite::create("Lipe 1_Use.png");
        lips.makeUp->setPosition(365, 431);
        lips.makeUp->setOpacity(0);
    }
    character_->addChild(lips.makeUp, 30);
}

engine::RefPtr<engine::RenderCanvas> MakeUpPaint::makeCanvas(int depth) {
    const int w = int(std::lround(My_ScreenSize.width)), h = int(std::lround(My_ScreenSize.height));
    engine::RefPtr<engine::RenderCanvas> canvas = engine::RenderCanvas::create(w, h);
    canvas->setPosition(kCanvasCentre);
    character_->addChild(canvas, depth);
    return canvas;
}

void MakeUpPaint::drawBase(Paint c, engine::RenderCanvas& into) {
    engine::Sprite* base = layer(c).base.get();
    if (c == Paint::Blush) {
        into.drawNode(base);
        return;
    }
    base->setOpacity(255);
    into.drawNode(base);
    base->setOpacity(0);
}

void MakeUpPaint::drawStartingMakeUp(Paint c, engine::RenderCanvas& into) {
    Layer& l = layer(c);
    if (l.restored) {
        drawCapture(c, l.makeUp->texture(), into);
        return;
    }
    into.drawNode(l.makeUp.get());
}

void MakeUpPaint::drawCapture(Paint c, engine::Texture* capture, engine::RenderCanvas& into) {
    if (!capture) return;
    // A capture was cut from a canvas that already held the bare face: it replaces the
    // area it came from, so reloading it does not lay its soft edges over the base once
    // more at every visit. Only that area: a picture's edge is sampled half a pixel
    // beyond it, and copied there it would wipe a ring of the base around the capture.
    const engine::Size size(float(capture->width()), float(capture->height()));
    engine::RefPtr<engine::ClippingNode> area = engine::ClippingNode::create(size);
    area->setPosition(captureCorner(c));
    engine::RefPtr<engine::Sprite> picture = engine::Sprite::createWithTexture(engine::RefPtr<engine::Texture>(capture));
    if (c == Paint::Blush) picture->setAnchorPoint({0.5f, 0});
    picture->setPosition(capturePlace(c, size) - captureCorner(c));
    picture->setBlendFunc(kCopy);
    area->addChild(picture);
    into.drawNode(area.get());
}

void MakeUpPaint::buildCanvases() {
    Layer& brow = layer(Paint::EyeBrow);
    brow.canvas = makeCanvas(16);
    brow.canvas->begin();
    drawBase(Paint::EyeBrow, *brow.canvas);
    drawStartingMakeUp(Paint::EyeBrow, *brow.canvas);
    brow.canvas->end();
    brow.makeUp->setTexture("Eye-Brow-1_Use_1_1.png");
    brow.makeUp->setPosition(366, 640);
    brow.makeUp->setScaleX(0.8f);
    brow.makeUp->setScaleY(1);

    Layer& shadow = layer(Paint::EyeShadow);
    shadow.canvas = makeCanvas(11);
    shadow.canvas->begin();
    drawBase(Paint::EyeShadow, *shadow.canvas);
    drawStartingMakeUp(Paint::EyeShadow, *shadow.canvas);
    shadow.canvas->end();
    shadow.makeUp->setOpacity(255);
    shadow.makeUp->setTexture("Eye Shadow 10_Use.png");
    shadow.makeUp->setPosition(363, 593);

    Layer& blush = layer(Paint::Blush);
    blush.canvas = makeCanvas(6);
    blush.canvas->begin();
    drawBase(Paint::Blush, *blush.canvas);
    if (isBlushSet) {
        if (engine::RefPtr<engine::Sprite> saved = loadCapture(Paint::Blush))
            drawCapture(Paint::Blush, saved->texture(), *blush.canvas);
    }
    blush.canvas->end();
    blush.makeUp->setOpacity(255);

    Layer& lips = layer(Paint::Lips);
    lips.canvas = makeCanvas(31);
    lips.canvas->begin();
    drawBase(Paint::Lips, *lips.canvas);
    drawStartingMakeUp(Paint::Lips, *lips.canvas);
    lips.canvas->end();
    lips.makeUp->setOpacity(255);

    // The brush only ever draws into canvases; under the background it is never seen.
    brush_ = engine::Sprite::create("Brush.png");
    brush_->setScale(0.5f);
    brush_->setAnchorPoint({0.5f, 0});
    brush_->setBlendFunc(engine::BlendFunc::eraseColor());
    brush_->setPosition(kParked);
    room_->addChild(brush_, -100);

    scratch_ = engine::RenderCanvas::create(int(std::lround(My_ScreenSize.width)),
                                            int(std::lround(My_ScreenSize.height)));
    scratch_->setPosition(kCanvasCentre);
}

void MakeUpPaint::setEyeBrowShape(int shape) {
    if (shape < 1 || shape > 3) return;
    eyeBrowShape_ = shape;
    layer(Paint::EyeBrow).base->setTexture(eyeBrowBase(shape));
}

void MakeUpPaint::stroke(Paint c, Vec2 p, Vec2 q) {
    engine::RenderCanvas* canvas = layer(c).canvas.get();
    const float d = p.distance(q);
    if (!canvas || !(d > 1)) return;
    const Vec2 offset = makeup::brushOffset(c);
    // The canvas as the last bake left it, so the next bake can tell what the strokes changed.
    if (!layer(c).wiped) layer(c).unbaked = canvas->readImage();
    canvas->begin();
    for (float i = 0; i < d; i += 1) {
        brush_->setPosition(p + (q - p) * (i / d) + offset);
        canvas->drawNode(brush_.get());
    }
    canvas->end();
    layer(c).wiped = true;
}

void MakeUpPaint::toolTouchEndAction(int kind) {
    switch (kind) {
        case 1: bake(Paint::Blush); break;
        case 2: bake(Paint::EyeBrow); break;
        case 3: bake(Paint::EyeShadow); break;
        case 4: bake(Paint::Lips); break;
        default: engine::logf(engine::LogLevel::Warning, "make-up", "make-up bake: no layer of kind %d", kind); break;
    }
}

void MakeUpPaint::bake(Paint c) {
    Layer& l = layer(c);
    if (!l.canvas) return;
    // A release that wiped nothing leaves the canvas as it is: laying it over a fresh
    // coat again would only thicken its soft edges, and a face saved and reloaded without
    // new paint must come back the same.
    if (l.wiped) {
        // What the strokes left, kept on top of a fresh coat of the current colour; the
        // coat only goes under the pixels the strokes changed. Laid under every pixel,
        // it would thicken each soft edge of the whole layer at every release.
        scratch_->clear(kClear);
        scratch_->begin();
        drawBase(c, *scratch_);
        scratch_->drawNode(l.makeUp.get());
        scratch_->drawNode(unchangedMask(l).get());
        scratch_->drawNode(l.canvas.get());
        scratch_->end();
        l.canvas->clear(kClear);
        l.canvas->drawNode(scratch_.get());
        l.wiped = false;
        l.unbaked = engine::Image();
    }
    l.painted = true;
    gameFlag(c) = true;
    engine::log(engine::LogLevel::Debug, "make-up", "Tool Ended.....HERE");
}

engine::RefPtr<engine::Sprite> MakeUpPaint::unchangedMask(const Layer& l) const {
    const engine::Image& now = l.canvas->image();
    engine::Image mask(now.width(), now.height());
    const bool known = l.unbaked.width() == now.width() && l.unbaked.height() == now.height();
    for (int y = 0; known && y < now.height(); ++y) {
        const uint8_t* a = now.row(y);
        const uint8_t* b = l.unbaked.row(y);
        uint8_t* m = mask.row(y);
        if (std::memcmp(a, b, size_t(now.width()) * 4) == 0) {
            for (int x = 0; x < now.width(); ++x) m[x * 4 + 3] = 255;
            continue;
        }
        for (int x = 0; x < now.width(); ++x)
            if (std::memcmp(a + x * 4, b + x * 4, 4) == 0) m[x * 4 + 3] = 255;
    }
    engine::RefPtr<engine::Sprite> sprite =
        engine::Sprite::createWithTexture(engine::makeRef<engine::Texture>(std::move(mask), "<unchanged paint>"));
    sprite->setPosition(kCanvasCentre);
    sprite->setBlendFunc(engine::BlendFunc::eraseAlpha());
    return sprite;
}

void MakeUpPaint::redrawFinished(Paint c) {
    Layer& l = layer(c);
    if (!l.canvas) return;
    l.canvas->clear(kClear);
    l.canvas->begin();
    drawBase(c, *l.canvas);
    l.canvas->drawNode(l.makeUp.get());
    l.canvas->end();
    l.wiped = false;  // nothing wiped is left
    l.unbaked = engine::Image();
}

void MakeUpPaint::SaveImages() {
    // A still picture of the room hides the rearranging below until the scene goes.
    snapshot_ = engine::RenderCanvas::create(int(std::lround(My_ScreenSize.width)),
                                             int(std::lround(My_ScreenSize.height)));
    const float scaleY = room_->scaleY();
    room_->setScaleY(1);
    snapshot_->drawNode(room_);
    room_->setScaleY(scaleY);
    snapshot_->setPosition(kCanvasCentre);
    room_->addChild(snapshot_, 1000);
    // The captures encode side by side on the background workers; each is written (and
    // logged, in this order) before the next room can read it.
    std::vector<std::pair<Paint, std::shared_ptr<engine::BackgroundTask<bool>>>> saving;
    for (Paint c : {Paint::Lips, Paint::EyeBrow, Paint::EyeShadow, Paint::Blush})
        if (layer(c).painted) saving.emplace_back(c, capture(c));
    for (auto& [c, task] : saving) {
        if (!task->wait()) continue;
        const std::string path = engine::FileUtils::instance().writablePath(makeup::captureFile(c));
        switch (c) {
            case Paint::Lips: engine::logf(engine::LogLevel::Debug, "make-up", "ImageLipstic Captured Successfully %s", path.c_str()); break;
            case Paint::EyeBrow: engine::logf(engine::LogLevel::Debug, "make-up", "ImageEyeBrow Captured Successfully %s", path.c_str()); break;
            case Paint::EyeShadow: engine::logf(engine::LogLevel::Debug, "make-up", "ImageEyeShadow Captured Successfully %s", path.c_str()); break;
            case Paint::Blush: engine::logf(engine::LogLevel::Debug, "make-up", "ImageSpongeBlush Captured Successfully %s", path.c_str()); break;
        }
    }
}

std::shared_ptr<engine::BackgroundTask<bool>> MakeUpPaint::capture(Paint c) {
    Layer& l = layer(c);
    l.painted = false;
    // Later loads of the capture files must read the new files.
    engine::TextureCache::instance().removeAll();
    const engine::Size size = l.makeUp->contentSize();
    engine::RefPtr<engine::RenderCanvas> cut =
        engine::RenderCanvas::create(int(std::lround(size.width)), int(std::lround(size.height)));
    character_->addChild(cut, c == Paint::Blush ? -100 : -10);
    const Vec2 corner = captureCorner(c);
    l.canvas->setPosition(kCanvasCentre - corner);
    cut->begin();
    if (c == Paint::EyeBrow && eyeBrowShape_ != kFirstBrowShape) {
        // A fresh bare brow of the shape now chosen under the paint, exactly where the
        // canvas has its own. The canvas already holds the first shape's: drawing that
        // one again would only thicken its soft edges at every save.
        engine::RefPtr<engine::Sprite> base = engine::Sprite::create(eyeBrowBase(eyeBrowShape_));
        base->setPosition(l.base->position() - corner);
        character_->addChild(base);
        cut->drawNode(base.get());
    }
    cut->drawNode(l.canvas.get());
    cut->end();
    l.canvas->setPosition(kCanvasCentre);
    auto saving = cut->saveToFileInBackground(makeup::captureFile(c), true);
    cut->setPosition(kParked);
    cut->removeFromParent();
    return saving;
}
