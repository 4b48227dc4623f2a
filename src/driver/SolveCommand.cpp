#include "driver/SolveCommand.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <memory>
#include <ostream>
#include <vector>

#include "app/Scene.h"
#include "board/Table.h"
#include "engine/Compute.h"
#include "platform/FakeBackend.h"
#include "platform/Platform.h"
#include "platform/PrefStore.h"
#include "platform/Random.h"
#include "solver/Solver.h"

namespace driver {

namespace {

using engine::GameData;
using Order = std::array<int, GameData::NUMBER_CARD>;

// Uniform deals: a plain Fisher-Yates shuffle of a fresh deck.
class UniformDeals {
public:
    explicit UniformDeals(std::uint64_t seed) { random_.seed(seed); }
    Order next() {
        Order order;
        for (int i = 0; i < GameData::NUMBER_CARD; ++i) order[i] = i;
        for (int i = GameData::NUMBER_CARD - 1; i > 0; --i)
            std::swap(order[i], order[random_.Range(0, i + 1)]);
        return order;
    }

private:
    plat::Random random_;
};

// The game's own deals: the board's new-deal shuffle with its adjustments, run on a scene with no
// screen, each deal from the one before as in the game.
class GameDeals {
public:
    GameDeals(std::uint64_t seed, const std::string& assets)
        : platform_(backend_, std::make_unique<plat::MemoryPrefStore>(), assets) {
        platform_.random.seed(seed);
        scene_ = std::make_unique<app::Scene>(platform_);
    }
    Order next() {
        engine::Compute::GetInstance()->Reset();
        board::Table& table = *board::Table::GetInstance();
        table.Restart();
        return table.CardValues;
    }

private:
    plat::FakeBackend backend_;
    plat::Platform platform_;
    std::unique_ptr<app::Scene> scene_;
};

double Percentile(std::vector<double> sorted, double p) {
    if (sorted.empty()) return 0;
    std::sort(sorted.begin(), sorted.end());
    const std::size_t k = static_cast<std::size_t>(std::ceil(p * static_cast<double>(sorted.size()))) - 1;
    return sorted[std::min(k, sorted.size() - 1)];
}

}  // namespace

int RunSolve(const SolveOptions& options, const std::string& assetsDirectory, std::ostream& out) {
    const auto draw = options.draw == 3 ? GameData::eModeDraw::ThreeCard : GameData::eModeDraw::OneCard;
    std::unique_ptr<UniformDeals> uniform;
    std::unique_ptr<GameDeals> game;
    if (options.source == SolveOptions::Source::Game)
        game = std::make_unique<GameDeals>(options.seed, assetsDirectory);
    else
        uniform = std::make_unique<UniformDeals>(options.seed);

    // Measured in CPU time of the solving thread, so that other work on the machine does not count.
    // That alone bounds the search: the default node budget would end a long one first.
    const solver::Limits limits = solver::TimedLimits(options.budgetMs / 1000.0);
    int winnable = 0, notWinnable = 0, unknown = 0;
    std::vector<double> millis;
    millis.reserve(static_cast<std::size_t>(options.deals));
    char line[160];
    for (int k = 0; k < options.deals; ++k) {
        const Order order = game ? game->next() : uniform->next();
        const solver::Result r = solver::Solve(solver::Position::FromDealOrder(order, draw), limits);
        const double ms = r.cpuSeconds * 1000;
        millis.push_back(ms);
        winnable += r.verdict == solver::Verdict::Winnable;
        notWinnable += r.verdict == solver::Verdict::NotWinnable;
        unknown += r.verdict == solver::Verdict::Unknown;
        const bool why = r.stop != solver::Stop::None;
        std::snprintf(line, sizeof line, "deal %d: %s%s%s%s, %llu nodes, %.1f ms, %zu steps\n", k + 1,
                      solver::VerdictName(r.verdict), why ? " (" : "", solver::StopName(r.stop),
                      why ? ")" : "", static_cast<unsigned long long>(r.nodes), ms, r.line.size());
        out << line;
    }
    std::snprintf(
        line, sizeof line,
        "winnable %d of %d (%.2f%%), not winnable %d, unknown %d; median %.1f ms, 99th percentile %.1f ms\n",
        winnable, options.deals, options.deals ? 100.0 * winnable / options.deals : 0.0, notWinnable, unknown,
        Percentile(millis, 0.5), Percentile(millis, 0.99));
    out << line;
    return 0;
}

}  // namespace driver
