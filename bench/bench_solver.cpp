// The solver on a fixed set of uniform random deals, draw-one and draw-three, one second of the
// solving thread's CPU time per deal (so that other work on the machine does not count): the
// shares winnable, not winnable and unknown, the share decided within the second, the median and
// the 99th percentile of the CPU time per deal, and the positions searched per CPU second; and the
// raw speed on the same deals with a budget of positions (the same work in every run).
// For the big runs (10,000 deals) use `klondike --solve` on one core.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <vector>

#include "board/WinnableDeal.h"
#include "platform/Random.h"
#include "solver/Solver.h"

namespace {

using engine::GameData;

constexpr int kDeals = 200;             // the fixed set
constexpr std::uint64_t kSeed = 20190;  // its seed
constexpr double kBudgetSeconds = 1;    // per deal

std::vector<std::array<int, GameData::NUMBER_CARD>> Deals() {
    plat::Random random;
    random.seed(kSeed);
    std::vector<std::array<int, GameData::NUMBER_CARD>> deals(kDeals);
    for (auto& order : deals) {
        for (int i = 0; i < GameData::NUMBER_CARD; ++i) order[i] = i;
        for (int i = GameData::NUMBER_CARD - 1; i > 0; --i)
            std::swap(order[i], order[random.Range(0, i + 1)]);
    }
    return deals;
}

double Percentile(std::vector<double> v, double p) {
    std::sort(v.begin(), v.end());
    const std::size_t k = static_cast<std::size_t>(std::ceil(p * static_cast<double>(v.size()))) - 1;
    return v[std::min(k, v.size() - 1)];
}

void SolveDeals(benchmark::State& state, GameData::eModeDraw draw) {
    const auto deals = Deals();
    const solver::Limits limits = solver::TimedLimits(kBudgetSeconds);
    for (auto _ : state) {
        int winnable = 0, notWinnable = 0, within = 0, byFinder = 0;
        double nodes = 0, cpu = 0;
        std::vector<double> ms;
        for (const auto& order : deals) {
            const solver::Result r = solver::Solve(solver::Position::FromDealOrder(order, draw), limits);
            winnable += r.verdict == solver::Verdict::Winnable;
            notWinnable += r.verdict == solver::Verdict::NotWinnable;
            byFinder += r.byFinder;
            within += r.verdict != solver::Verdict::Unknown && r.cpuSeconds <= kBudgetSeconds;
            ms.push_back(r.cpuSeconds * 1000);
            nodes += static_cast<double>(r.nodes);
            cpu += r.cpuSeconds;
        }
        state.counters["winnable_pct"] = 100.0 * winnable / kDeals;
        state.counters["not_winnable_pct"] = 100.0 * notWinnable / kDeals;
        state.counters["won_by_finder_pct"] = 100.0 * byFinder / kDeals;
        state.counters["unknown_pct"] = 100.0 * (kDeals - winnable - notWinnable) / kDeals;
        state.counters["decided_in_1s_pct"] = 100.0 * within / kDeals;
        state.counters["median_cpu_ms"] = Percentile(ms, 0.5);
        state.counters["p95_cpu_ms"] = Percentile(ms, 0.95);
        state.counters["p99_cpu_ms"] = Percentile(ms, 0.99);
        state.counters["positions_per_cpu_s"] = cpu > 0 ? nodes / cpu : 0;
        state.counters["table_MiB"] = static_cast<double>(limits.tableBytes) / (1 << 20);
    }
}

// The solver's raw speed: the same fixed set on a budget of positions instead of time, so that
// every run does the same work (the same verdicts, positions and lines) and only the CPU time it
// takes changes with the code or the machine's load.
constexpr std::uint64_t kSpeedNodes = 200'000;  // per deal: the hard ones reach the finder and its beams

void SolverSpeed(benchmark::State& state, GameData::eModeDraw draw) {
    const auto deals = Deals();
    solver::Limits limits;
    limits.nodes = kSpeedNodes;
    for (auto _ : state) {
        double nodes = 0, cpu = 0;
        for (const auto& order : deals) {
            const solver::Result r = solver::Solve(solver::Position::FromDealOrder(order, draw), limits);
            nodes += static_cast<double>(r.nodes);
            cpu += r.cpuSeconds;
        }
        state.counters["positions"] = nodes;
        state.counters["positions_per_cpu_s"] = cpu > 0 ? nodes / cpu : 0;
    }
}

void BM_SolverSpeedDrawOne(benchmark::State& state) {
    SolverSpeed(state, GameData::eModeDraw::OneCard);
}
void BM_SolverSpeedDrawThree(benchmark::State& state) {
    SolverSpeed(state, GameData::eModeDraw::ThreeCard);
}

void BM_SolveDrawOne(benchmark::State& state) {
    SolveDeals(state, GameData::eModeDraw::OneCard);
}
void BM_SolveDrawThree(benchmark::State& state) {
    SolveDeals(state, GameData::eModeDraw::ThreeCard);
}

// "Winnable deals": the worker's whole search for one new deal (up to kTries shuffles), timed per
// press (wall clock, as the player waits) over the fixed set taken eight at a time.
void BM_WinnableDealSearch(benchmark::State& state) {
    const auto deals = Deals();
    solver::Limits limits;
    limits.nodes = board::WinnableDeal::kNodesPerTry;
    limits.tableBytes = board::WinnableDeal::kTableBytes;
    for (auto _ : state) {
        std::vector<double> ms;
        int proved = 0;
        for (std::size_t first = 0; first + board::WinnableDeal::kTries <= deals.size();
             first += board::WinnableDeal::kTries) {
            const auto started = std::chrono::steady_clock::now();
            for (int k = 0; k < board::WinnableDeal::kTries; ++k) {
                const auto p =
                    solver::Position::FromDealOrder(deals[first + k], GameData::eModeDraw::OneCard);
                if (solver::Solve(p, limits).verdict == solver::Verdict::Winnable) {
                    ++proved;
                    break;
                }
            }
            ms.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - started)
                             .count());
        }
        state.counters["presses"] = static_cast<double>(ms.size());
        state.counters["proved_pct"] = 100.0 * proved / static_cast<double>(ms.size());
        state.counters["median_ms"] = Percentile(ms, 0.5);
        state.counters["p99_ms"] = Percentile(ms, 0.99);
        state.counters["max_ms"] = Percentile(ms, 1.0);
    }
}

BENCHMARK(BM_WinnableDealSearch)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SolverSpeedDrawOne)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SolverSpeedDrawThree)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SolveDrawOne)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SolveDrawThree)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
