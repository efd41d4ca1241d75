// The frame renderer against cairo's image backend drawing the same frame with bilinear
// filtering, and against one plain copy of a full frame (the memory limit), in one run.
#include <benchmark/benchmark.h>
#include <cairo.h>

#include <cstring>
#include <map>
#include <tuple>
#include <vector>

#include "bench/ReferenceFrame.h"
#include "engine/draw/Renderer.h"

using bench::FrameItem;
using bench::ReferenceFrame;

namespace {

const ReferenceFrame& frame() {
    static const ReferenceFrame f = ReferenceFrame::make();
    return f;
}

void BM_RenderFrame_ours(benchmark::State& state) {
    engine::Image target(ReferenceFrame::kWidth, ReferenceFrame::kHeight);
    engine::Renderer renderer(target);
    for (auto _ : state) {
        bench::drawReferenceFrame(frame(), renderer);
        benchmark::DoNotOptimize(target.data());
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_RenderFrame_ours)->Unit(benchmark::kMillisecond);

// Cairo wants native-endian ARGB words; tints are baked into copies of the strand pictures
// beforehand (the cheapest way for cairo: nothing to multiply per frame), and opaque pictures
// are RGB24 so cairo knows they need no blending. Each picture is painted through its own
// transform with the default EXTEND_NONE: pixman then filters the edges against transparency,
// which is what our renderer does, and it runs about 3.7 times faster here than filling the
// transformed rectangle (which adds cairo's own anti-aliased coverage mask).
cairo_surface_t* toCairo(const engine::Image& im, engine::Color4B tint, bool opaque) {
    cairo_surface_t* s = cairo_image_surface_create(opaque ? CAIRO_FORMAT_RGB24 : CAIRO_FORMAT_ARGB32,
                                                    im.width(), im.height());
    cairo_surface_flush(s);
    uint8_t* data = cairo_image_surface_get_data(s);
    const int stride = cairo_image_surface_get_stride(s);
    for (int y = 0; y < im.height(); ++y)
        for (int x = 0; x < im.width(); ++x) {
            const engine::Color4B p = im.pixel(x, y);
            const auto mul = [](int c, int f) { return uint32_t((c * f + 127) / 255); };
            const uint32_t a = mul(p.a, tint.a);
            const uint32_t r = mul(mul(p.r, tint.r), tint.a), g = mul(mul(p.g, tint.g), tint.a),
                           b = mul(mul(p.b, tint.b), tint.a);
            const uint32_t word = (opaque ? 255u : a) << 24 | r << 16 | g << 8 | b;
            std::memcpy(data + y * stride + x * 4, &word, 4);
        }
    cairo_surface_mark_dirty(s);
    return s;
}

struct CairoItem {
    cairo_pattern_t* pattern;
    cairo_matrix_t matrix;  // image pixels (y down) to device pixels (y down)
};

void BM_RenderFrame_cairo(benchmark::State& state) {
    const ReferenceFrame& f = frame();
    // One pattern per picture and tint, shared like our textures are.
    std::map<std::tuple<int, uint32_t>, cairo_pattern_t*> patterns;
    std::vector<CairoItem> items;
    for (const FrameItem& item : f.items) {
        const engine::Image& im = f.images[item.image];
        const auto key = std::make_tuple(item.image, uint32_t(item.color.r) | item.color.g << 8 |
                                                         item.color.b << 16 | uint32_t(item.color.a) << 24);
        cairo_pattern_t*& p = patterns[key];
        if (!p) {
            cairo_surface_t* s = toCairo(im, item.color, item.opaque);
            p = cairo_pattern_create_for_surface(s);
            cairo_surface_destroy(s);  // the pattern keeps it
            cairo_pattern_set_filter(p, CAIRO_FILTER_BILINEAR);
        }
        // Flip the picture into the local quad (y up), place it, flip into device rows.
        const engine::Affine m = engine::Affine{1, 0, 0, -1, 0, float(ReferenceFrame::kHeight)} * item.transform *
                                 engine::Affine{1, 0, 0, -1, 0, float(im.height())};
        CairoItem c{p, {}};
        cairo_matrix_init(&c.matrix, m.a, m.b, m.c, m.d, m.tx, m.ty);
        items.push_back(c);
    }
    cairo_surface_t* target = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, ReferenceFrame::kWidth,
                                                         ReferenceFrame::kHeight);
    cairo_t* cr = cairo_create(target);
    for (auto _ : state) {
        for (size_t i = 0; i < items.size(); ++i) {
            const CairoItem& c = items[i];
            cairo_set_operator(cr, i == 0 ? CAIRO_OPERATOR_SOURCE : CAIRO_OPERATOR_OVER);
            cairo_set_matrix(cr, &c.matrix);
            cairo_set_source(cr, c.pattern);
            cairo_paint(cr);
        }
        cairo_surface_flush(target);
        benchmark::DoNotOptimize(cairo_image_surface_get_data(target));
        benchmark::ClobberMemory();
    }
    cairo_destroy(cr);
    cairo_surface_destroy(target);
    for (auto& [key, p] : patterns) cairo_pattern_destroy(p);
}
BENCHMARK(BM_RenderFrame_cairo)->Unit(benchmark::kMillisecond);

void BM_RenderFrame_memcpy(benchmark::State& state) {
    const engine::Image& from = frame().images[0];
    engine::Image to(ReferenceFrame::kWidth, ReferenceFrame::kHeight);
    const size_t bytes = size_t(ReferenceFrame::kWidth) * ReferenceFrame::kHeight * 4;
    for (auto _ : state) {
        std::memcpy(to.data(), from.data(), bytes);
        benchmark::DoNotOptimize(to.data());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(bytes));
}
BENCHMARK(BM_RenderFrame_memcpy)->Unit(benchmark::kMillisecond);

}  // namespace
