// Stepping 5,000 running move-to actions for one frame, against a hand-written loop that
// does the same interpolation over a plain array. The ratio of the two is what the
// action manager's storage costs on top of the arithmetic itself.
#include <benchmark/benchmark.h>

#include <vector>

#include "engine/action/ActionManager.h"
#include "engine/action/Move.h"
#include "engine/run/Director.h"
#include "engine/scene/Scene.h"

namespace {

constexpr int kMovers = 5000;
constexpr float kFrame = 1.0f / 60;
// Long enough that no move ends during a run: every step is a running one.
constexpr float kDuration = 1e6f;

engine::Vec2 targetOf(int i) { return {static_cast<float>(i % 768), static_cast<float>(i % 1024)}; }

void BM_Actions_engine(benchmark::State& state) {
    engine::Director& director = engine::Director::instance();
    director.reset();
    auto scene = engine::Scene::create();
    std::vector<engine::Node*> nodes;
    for (int i = 0; i < kMovers; ++i) {
        auto n = engine::Node::create();
        n->setPosition(static_cast<float>(i % 100), 0);
        scene->addChild(n);
        nodes.push_back(n.get());
    }
    director.runWithScene(scene);
    for (int i = 0; i < kMovers; ++i) nodes[i]->runAction(engine::MoveTo::create(kDuration, targetOf(i)));
    engine::ActionManager& actions = director.actionManager();
    for (auto _ : state) {
        actions.beginFrame();
        actions.update(kFrame);
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * kMovers);
    director.reset();
}
BENCHMARK(BM_Actions_engine);

// The same work written by hand: one struct per mover, no nodes, no virtual calls.
struct Mover {
    engine::Vec2 start, delta;
    double elapsed;
    float duration;
};

void BM_Actions_plainloop(benchmark::State& state) {
    std::vector<Mover> movers;
    std::vector<engine::Vec2> positions(kMovers);
    for (int i = 0; i < kMovers; ++i) {
        const engine::Vec2 start(static_cast<float>(i % 100), 0);
        movers.push_back({start, targetOf(i) - start, 0, kDuration});
        positions[i] = start;
    }
    for (auto _ : state) {
        for (int i = 0; i < kMovers; ++i) {
            Mover& m = movers[i];
            m.elapsed += kFrame;
            const float t = m.elapsed >= m.duration ? 1.0f : static_cast<float>(m.elapsed / m.duration);
            positions[i] = m.start + m.delta * t;
        }
        benchmark::ClobberMemory();
    }
    benchmark::DoNotOptimize(positions.data());
    state.SetItemsProcessed(state.iterations() * kMovers);
}
BENCHMARK(BM_Actions_plainloop);

}  // namespace
