// A finger move in a paint room: 20 brush stamps along a short stroke into a screen-sized
// canvas, opened and closed once, as the spa, make-up and hair-colour rooms do per move.
// What closing the canvas costs should follow the stamps, not the canvas size.
#include <benchmark/benchmark.h>

#include "engine/draw/Image.h"
#include "engine/draw/Texture.h"
#include "engine/scene/RenderCanvas.h"
#include "engine/scene/Sprite.h"

namespace {

constexpr int kStamps = 20;

// A soft round brush, 64 x 64, opaque in the middle and fading out to the edge.
engine::RefPtr<engine::Texture> brushTexture() {
    constexpr int n = 64;
    engine::Image image(n, n);
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x) {
            const float dx = (x + 0.5f - n / 2.0f) / (n / 2.0f), dy = (y + 0.5f - n / 2.0f) / (n / 2.0f);
            const float d = dx * dx + dy * dy;
            const auto a = static_cast<uint8_t>(d >= 1 ? 0 : d < 0.5f ? 255 : (1 - d) * 2 * 255);
            image.setPixel(x, y, engine::premultiply({200, 80, 120, a}));
        }
    return engine::makeRef<engine::Texture>(std::move(image), "brush");
}

void BM_Canvas_strokePerMove(benchmark::State& state) {
    auto canvas = engine::RenderCanvas::create(768, 1024);
    canvas->clear({255, 255, 255, 0});
    auto brush = engine::Sprite::createWithTexture(brushTexture());
    brush->setScale(0.5f);
    float x = 200;
    for (auto _ : state) {
        canvas->begin();
        for (int i = 0; i < kStamps; ++i) {
            brush->setPosition(x + i, 500 + i * 0.5f);
            canvas->drawNode(brush.get());
        }
        canvas->end();
        // The stroke wanders over the picture, as a finger does.
        x = x > 560 ? 200 : x + 7;
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_Canvas_strokePerMove);

}  // namespace
