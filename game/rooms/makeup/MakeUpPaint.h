// MakeUpPaint: the four rubbed-on make-up layers (eyebrows, eye shadow, blush, lips).
// Each has a bare base picture, a make-up picture in the chosen colour and, above
// them, a paint canvas that starts as the bare face area: the brush wipes the canvas
// to uncover the colour, a release bakes what was uncovered into the canvas, and
// leaving through the settings panel cuts each changed canvas out into a capture file
// that this room and the later rooms read back.
// Lifetime: owned by the room (MakeUpView). Its sprites and canvases are children of
// the room's character layer (the brush of the room layer) and live with the scene;
// the scratch canvas used for baking is its own and lives as long as it does.
#pragma once
#include <array>
#include <memory>

#include "engine/base/BackgroundTask.h"
#include "engine/base/Ref.h"
#include "engine/base/Vec2.h"
#include "engine/scene/Layer.h"
#include "engine/scene/RenderCanvas.h"
#include "engine/scene/Sprite.h"
#include "game/rooms/makeup/MakeUpTables.h"

class MakeUpPaint {
public:
    static constexpr engine::Vec2 kParked{10000, 10000};
    static constexpr engine::Vec2 kCanvasCentre{384, 512};

    MakeUpPaint(engine::Layer* room, engine::Node* character);

    // Starts decoding, on the workers, the pictures the canvases are first drawn from,
    // so that building the room a little later finds them ready instead of decoding
    // them in its opening frame.
    static void requestPictures();

    // The base and make-up sprites of the four layers, restoring painted ones from
    // their capture files (the eyebrow, eye-shadow, blush and lips sprites).
    void buildSprites();
    // The four canvases, each starting as the bare area with the last save on top,
    // and the brush.
    void buildCanvases();

    // Changes the eyebrow's bare base picture to shape 1..3.
    void setEyeBrowShape(int shape);
    // One stroke segment from the finger's point p back to the previous point q
    // (character-layer space): a brush stamp per unit of travel, none for 1 unit or less.
    void stroke(makeup::Paint category, engine::Vec2 p, engine::Vec2 q);
    // Bakes a layer: kind 1 blush, 2 eyebrow, 3 eye shadow, 4 lips.
    void toolTouchEndAction(int kind);
    // Bakes a layer by its paint category.
    void bake(makeup::Paint category);
    // Redraws a layer whole in its current colour (the category was completed).
    void redrawFinished(makeup::Paint category);
    // Writes the capture of every layer painted since the last save in this visit.
    void SaveImages();

    // The bake kind of a paint category (1 blush, 2 eyebrow, 3 eye shadow, 4 lips).
    static int bakeKind(makeup::Paint category);
    // The lower-left corner, in character-layer space, of the canvas region a capture holds.
    static engine::Vec2 captureCorner(makeup::Paint category);
    // Where a capture is put back so that its pixels land where they were cut from.
    static engine::Vec2 capturePlace(makeup::Paint category, engine::Size captureSize);

    engine::Sprite* makeUpSprite(makeup::Paint c) const { return layer(c).makeUp.get(); }
    engine::Sprite* baseImage(makeup::Paint c) const { return layer(c).base.get(); }
    engine::RenderCanvas* canvas(makeup::Paint c) const { return layer(c).canvas.get(); }
    bool paintedSinceSave(makeup::Paint c) const { return layer(c).painted; }
    engine::Sprite* brush() const { return brush_.get(); }
    engine::RenderCanvas* snapshot() const { return snapshot_.get(); }

private:
    struct Layer {
        engine::RefPtr<engine::Sprite> base, makeUp;
        engine::RefPtr<engine::RenderCanvas> canvas;
        bool painted = false;
        bool restored = false;   // the make-up sprite starts as the last capture
        bool wiped = false;      // the brush went over the canvas since the last bake
        engine::Image unbaked;   // the canvas as the last bake left it, while wiped
    };
    Layer& layer(makeup::Paint c) { return layers_[size_t(int(c) - 1)]; }
    const Layer& layer(makeup::Paint c) const { return layers_[size_t(int(c) - 1)]; }
    // Draws the base picture (opaque for the drawing only, except the blush copy).
    void drawBase(makeup::Paint c, engine::RenderCanvas& into);
    // Draws the make-up sprite as the canvas starts (a restored capture replaces its area).
    void drawStartingMakeUp(makeup::Paint c, engine::RenderCanvas& into);
    // Puts a capture back over exactly the canvas area it was cut from, replacing it.
    void drawCapture(makeup::Paint c, engine::Texture* capture, engine::RenderCanvas& into);
    // A sprite of the capture file of a category, or null (logged) when it is missing.
    engine::RefPtr<engine::Sprite> loadCapture(makeup::Paint c) const;
    engine::RefPtr<engine::RenderCanvas> makeCanvas(int depth);
    // A canvas-sized sprite, opaque over the pixels the strokes left as the last bake
    // had them and clear elsewhere, that erases what it is drawn over (everything when
    // the canvas as last baked is not known).
    engine::RefPtr<engine::Sprite> unchangedMask(const Layer& l) const;
    // Cuts the category's capture out and starts writing it; the task says whether it was.
    std::shared_ptr<engine::BackgroundTask<bool>> capture(makeup::Paint c);

    engine::Layer* room_;
    engine::Node* character_;
    std::array<Layer, makeup::kPaintCategories> layers_;
    engine::RefPtr<engine::Sprite> brush_;
    engine::RefPtr<engine::RenderCanvas> scratch_, snapshot_;
    int eyeBrowShape_ = 1;
};
