/*
 * Paints hair by wiping: under each region's snapshot of bare hair lies the same hair tinted in
 * the chosen colour, and the brush erases the snapshot to let it show. build() makes the layers,
 * the hidden dots that measure coverage and the parked eraser and probe. A chosen colour is only
 * noted, then baked into the snapshot before the next painting. The bare picture is taken late, by
 * a timer or by the first call that needs it.
 */
#include "game/rooms/haircolour/HairPainting.h"

#include <string>

#include "engine/base/Log.h"
#include "engine/scene/StillSprite.h"
#include "game/shell/ScreenFit.h"

using engine::Vec2;

namespace {

constexpr engine::Color4B kTransparent{0, 0, 0, 0};
constexpr int kDotZ = 30;
constexpr int kProbeZ = 100;
constexpr int kEraserZ = -1;

Vec2 screenCentre() { return {384 * POSX(), 512 * POSY()}; }

engine::RefPtr<engine::RenderCanvas> screenCanvas() {
    engine::RefPtr<engine::RenderCanvas> canvas = engine::RenderCanvas::create(768, 1024);
    canvas->setPosition(screenCentre());
    return canvas;
}

}  // namespace

HairPainting::HairPainting(engine::Node* room) : room_(room) {}

engine::RefPtr<engine::Sprite> HairPainting::hairLayer(int index, int z) {
    engine::RefPtr<engine::Sprite> s = engine::StillSprite::create("HD_Character_" + std::to_string(index) + ".png");
    s->setPosition(405.02f * POSX(), 550.04f * POSY());
    s->setScaleX(POSX());
    s->setScaleY(0.8f);
    room_->addChild(s, z);
    return s;
}

// The colour layer is drawn with whatever tint it has at that moment, so callers set
// initialColour_ first. The base layer goes on top of it.
void HairPainting::drawBare(const Region& r) const {
    r.snapshot->clear(kTransparent);
    r.snapshot->begin();
    r.snapshot->drawNode(r.colourLayer.get());
    r.snapshot->drawNode(r.baseLayer.get());
    r.snapshot->end();
    r.bareTaken = true;
}

void HairPainting::ensureBare(int region) const {
    const Region& r = at(region);
    if (r.bareTaken) return;
    // The bare hair is the colour layer as it was before any tint.
    const engine::Color3B tint = r.colourLayer->color();
    r.colourLayer->setColor(initialColour_);
    drawBare(r);
    r.colourLayer->setColor(tint);
}

void HairPainting::build() {
    for (int k = 1; k <= kHairRegionCount; ++k) {
        const HairRegionRow& row = hairRegionRow(k);
        Region& r = at(k);
        r.colourLayer = hairLayer(row.colourLayer, row.colourZ);
        r.baseLayer = hairLayer(row.baseLayer, 0);
        r.snapshot = screenCanvas();
        room_->addChild(r.snapshot, row.snapshotZ);
    }
    // The snapshots take the hair before any tint: that is the bare hair a reset brings back.
    // Drawing them needs the layers' pixels, which are still decoding: one region every
    // fourth frame from the 21st, while the fade still shows the room being left (it shows
    // this one from the 45th).
    initialColour_ = at(1).colourLayer->color();
    for (int k = 1; k <= kHairRegionCount; ++k)
        room_->scheduleOnce([this, k] { ensureBare(k); }, float(17 + 4 * k) / 60.0f, "BareHair" + std::to_string(k));
    for (int k = 1; k <= kHairRegionCount; ++k) at(k).colourLayer->setColor(hairPaintColour(1));

    eraser_ = engine::Sprite::create("HD_Brush_0.png");
    eraser_->setScale(POSX());
    eraser_->setRotation(kBrushRotation);
    eraser_->setPosition(kParked);
    // Wipes the snapshot where the stamp is white, partly where it is grey.
    eraser_->setBlendFunc(engine::BlendFunc::eraseColor());
    room_->addChild(eraser_, kEraserZ);

    const float m = POSM();
    // Never shown: the dots serve only for their bounding boxes in touchDots().
    for (auto& d : dots_) {
        d = engine::Sprite::create("HD_Dummy.png");
        d->setScale(m);
        d->setVisible(false);
        room_->addChild(d, kDotZ);
    }
    probe_ = engine::Sprite::create("HD_Dummy.png");
    probe_->setScaleX(POSX() * 4.5f);
    probe_->setScaleY(POSY() * 2.0f);
    // Anchored at the bottom centre, so the probe's box reaches upwards from the point it is set
    // to.
    probe_->setAnchorPoint({0.5f, 0.0f});
    probe_->setVisible(false);
    probe_->setPosition(kParked);
    room_->addChild(probe_, kProbeZ);
    placeDots(1);
}

void HairPainting::placeDots(int region) {
    // One set of dots serves all regions, and a region outside the range falls back to 1. The
    // touched flags are kept per region, so moving the dots loses no progress.
    dotsRegion_ = region >= 1 && region <= kHairRegionCount ? region : 1;
    const auto& points = hairRegionDots(dotsRegion_);
    for (int i = 0; i < kDotCount; ++i)
        dots_[size_t(i)]->setPosition(points[size_t(i)].x * POSX(), points[size_t(i)].y * POSY());
}

void HairPainting::clearTouched(int region) { at(region).touched.fill(false); }

void HairPainting::chooseColour(int region, int colour) {
    Region& r = at(region);
    r.colour = colour >= 1 && colour <= kHairColourCount ? colour : 1;
    // Only marks the change; several picks before the next grab lead to one bake with the last
    // colour.
    r.colourChanged = true;
}

void HairPainting::bake(int region) {
    Region& r = at(region);
    // Painting with the old colour no longer counts: the region is painted over afresh.
    if (r.started) {
        r.started = false;
        clearTouched(region);
    }
    r.done = false;
    engine::logf(engine::LogLevel::Debug, "hair colour", "%s Color Change", hairRegionRow(region).name);
    // The snapshot must hold the bare hair before it is copied, or the layer would change colour
    // with nothing drawn over it.
    ensureBare(region);
    if (!scratch_) scratch_ = screenCanvas();
    scratch_->clear(kTransparent);
    // The old snapshot goes through a scratch canvas because it is cleared and then drawn again
    // over the colour layer.
    scratch_->drawNode(r.snapshot.get());
    // What was wiped so far keeps the old colour: old colour layer under the old snapshot.
    r.snapshot->clear(kTransparent);
    r.snapshot->begin();
    r.snapshot->drawNode(r.colourLayer.get());
    r.snapshot->drawNode(scratch_.get());
    r.snapshot->end();
    scratch_->clear(kTransparent);
    r.colourChanged = false;
    // Tinted last, since the drawing above needs the old colour. With a region half painted in
    // colour 1 and colour 2 picked, the snapshot now shows colour 1 and bare hair, and wiping it
    // uncovers colour 2.
    r.colourLayer->setColor(hairPaintColour(r.colour));
}

bool HairPainting::bakeColourChanges() {
    bool baked = false;
    for (int k = 1; k <= kHairRegionCount; ++k)
        if (at(k).colourChanged) {
            bake(k);
            baked = true;
        }
    return baked;
}

int HairPainting::touchDots(int region, Vec2 touch) {
    probe_->setPosition(touch + kProbeOffset);
    const engine::Rect box = probe_->boundingBox();
    Region& r = at(region);
    int hits = 0;
    for (int i = 0; i < kDotCount; ++i)
        if (dots_[size_t(i)]->boundingBox().intersectsRect(box)) {
            r.touched[size_t(i)] = true;
            // Dots touched earlier are counted too, so the result tells whether the brush is on
            // the hair, not whether it made progress.
            ++hits;
        }
    return hits;
}

void HairPainting::erase(int region, Vec2 latest, Vec2 previous) {
    const float d = latest.distance(previous);
    // Moves of one unit or less draw nothing, which also keeps the division by d below away from
    // zero.
    if (d <= 1) return;
    ensureBare(region);
    Region& r = at(region);
    r.snapshot->begin();
    const int stamps = int(d);
    for (int i = 0; i < stamps; ++i) {
        // Stamps run back from the latest point one unit apart. For d = 10.6 there are 10, at 0 to
        // 9 units, so the previous point itself gets none.
        eraser_->setPosition(latest + (previous - latest) * (float(i) / d));
        r.snapshot->drawNode(eraser_.get());
    }
    r.snapshot->end();
}

bool HairPainting::allTouched(int region) const {
    for (bool t : at(region).touched)
        if (!t) return false;
    return true;
}

void HairPainting::completeRegion(int region) {
    Region& r = at(region);
    r.done = true;
    r.bareTaken = true;  // painted over whole: the bare hair is no longer wanted
    r.snapshot->clear(kTransparent);
    // The whole tinted layer replaces the snapshot, filling any spots the brush missed between the
    // dots.
    r.snapshot->drawNode(r.colourLayer.get());
    r.everDone = true;
}

void HairPainting::resetAll() {
    // drawBare() uses the current tint, so all layers go back to the untinted colour first and get
    // their chosen colours again at the end.
    for (int k = 1; k <= kHairRegionCount; ++k) at(k).colourLayer->setColor(initialColour_);
    for (int k = 1; k <= kHairRegionCount; ++k) {
        Region& r = at(k);
        drawBare(r);
        r.touched.fill(false);
        // Makes the next bake clear the touched flags. everDone is left alone, so regions finished
        // before the reset still count for the room.
        r.started = true;
        r.done = false;
    }
    for (int k = 1; k <= kHairRegionCount; ++k) at(k).colourLayer->setColor(hairPaintColour(at(k).colour));
}

void HairPainting::park() {
    // The next stroke sets both positions again before using them.
    eraser_->setPosition(kParked);
    probe_->setPosition(kParked);
}
