// One layout of a long localised text, wrapped in the 400-unit box of the hair-colour
// room's reset question, against the same text laid out on one line (same run): the
// one-line layout is the shaping every layout pays, so the ratio of the two is what
// wrapping and placing the lines add. Lengths from 10,000 to 160,000 characters show
// how that grows (the complexity fit).
#include <benchmark/benchmark.h>

#include <string>

#include "engine/assets/FileUtils.h"
#include "engine/assets/TextRenderer.h"
#include "engine/base/Log.h"

namespace {

std::string longText(size_t characters) {
    static constexpr std::string_view kUnit = "Are you sure you want to ";  // ASCII: one byte a character
    std::string text;
    while (text.size() < characters) text += kUnit;
    text.resize(characters);
    return text;
}

void layOut(benchmark::State& state, float boxWidth) {
    engine::Log::setEcho(false);
    engine::FileUtils::instance().setContentFolder(TRESSALY_CONTENT_DIR);
    const std::string text = longText(static_cast<size_t>(state.range(0)));
    engine::TextStyle style;
    style.fontName = "Arial Rounded MT Bold";
    style.fontSize = 30;
    style.boxWidth = boxWidth;
    for (auto _ : state) benchmark::DoNotOptimize(engine::TextRenderer::layout(style, text));
    state.SetComplexityN(state.range(0));
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

void BM_Text_LongLayout(benchmark::State& state) { layOut(state, 400); }
BENCHMARK(BM_Text_LongLayout)->Arg(10000)->Arg(40000)->Arg(160000)->Unit(benchmark::kMillisecond)->Complexity();

void BM_Text_LongLayout_oneLine(benchmark::State& state) { layOut(state, 0); }
BENCHMARK(BM_Text_LongLayout_oneLine)->Arg(10000)->Arg(40000)->Arg(160000)->Unit(benchmark::kMillisecond)->Complexity();

}  // namespace
