// Frame cost of the tweening facility: 1,000 running tweens updated once per frame, and the churn
// of a deal-sized burst (52 moves started, run to their end, their completions called).
#include <benchmark/benchmark.h>

#include <vector>

#include "platform/GameObject.h"
#include "platform/Tweens.h"

namespace {

constexpr float kFrame = 1.0f / 60;
constexpr int kRunning = 1000;
constexpr int kCards = 52;
constexpr float kForever = 1e9f;  // seconds: the tween never ends during the benchmark

void BM_Update1000RunningTweens(benchmark::State& state) {
    plat::World world;
    plat::Tweens tweens;
    for (int i = 0; i < kRunning; ++i) {
        plat::GameObject& o = world.create("o");
        // A mix like the board's: moves with easing, one-axis scales and fades.
        switch (i % 3) {
            case 0:
                tweens.move(o, {1, 2, -3}, kForever).ease(plat::Ease::InCubic);
                break;
            case 1:
                tweens.scaleX(o, 0, kForever);
                break;
            default:
                o.sprite = plat::SpriteRenderer{};
                tweens.fade(o, 0, kForever).ease(plat::Ease::InOutQuad);
        }
    }
    for (auto _ : state) tweens.update(kFrame);
    state.counters["tweens"] = kRunning;
    state.counters["per_tween_ns"] = benchmark::Counter(
        kRunning, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert,
        benchmark::Counter::kIs1000);
}
BENCHMARK(BM_Update1000RunningTweens);

void BM_DealSizedBurst(benchmark::State& state) {
    plat::World world;
    plat::Tweens tweens;
    std::vector<plat::GameObject*> cards;
    for (int i = 0; i < kCards; ++i) cards.push_back(&world.create("card"));
    int completions = 0;
    for (auto _ : state) {
        for (int i = 0; i < kCards; ++i)
            tweens.move(*cards[i], {float(i), 1, -float(i)}, 0.1f + 0.002f * i).onComplete([&] {
                ++completions;
            });
        while (tweens.running() > 0) tweens.update(kFrame);
    }
    benchmark::DoNotOptimize(completions);
}
BENCHMARK(BM_DealSizedBurst);

}  // namespace
