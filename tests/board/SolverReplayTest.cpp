// Whole deals: the solver's winning line is played through the real board, by drags onto the
// columns and taps on the stock, to all 52 cards home.
#include <gtest/gtest.h>

#include <cstdio>

#include "board/AssistFixture.h"
#include "board/PopupController.h"
#include "solver/SolverFixture.h"

namespace solver_test {
namespace {

// ---- Whole deals: the line is played on the real board ----

struct DealCase {
    GameData::eModeDraw draw;
    unsigned seed;
};

class BoardReplayTest : public assist_test::AssistTest, public testing::WithParamInterface<DealCase> {
protected:
    static constexpr double kSettle = 0.8;  // a move, its turn-over and the stock's re-enable are over

    void BeforeScene() override {
        tp.prefs.SetInt("GAME_MODE", GetParam().draw == kOne ? 1 : 2);
        tp.platform.random.seed(GetParam().seed);
    }

    Position Now() {
        Position p;
        p.draw = GameData::MODEDRAW;
        p.columns = compute().Collums;
        p.faceDown = compute().CardFlip;
        p.stock = stock().ListCardResult;
        p.waste = stock().ListCardDrawed;
        return p;
    }

    void DragTo(int value, plat::Vec2 target) {
        const plat::Vec2 from = ScreenOf(value);
        tp.press(from.x, from.y);
        for (int s = 1; s <= 3; ++s) {
            const float t = s / 3.0f;
            tp.drag(from.x + (target.x - from.x) * t, from.y + (target.y - from.y) * t);
            tp.step(1.0 / 60);
        }
        tp.release(target.x, target.y);
    }
};

TEST_P(BoardReplayTest, TheLinePlaysToAWin) {
    tp.step(board_test::kDealDone);
    const Position start = Now();
    ASSERT_EQ(start.draw, GetParam().draw);
    solver::Limits limits;
    limits.nodes = 300'000;
    // Odd seeds: the win-finder runs at once, so that its lines are played on the board too; for
    // every other one of them with its beams alone.
    if (GetParam().seed % 2 == 1) limits.finderAfter = 1;
    if (GetParam().seed % 4 == 3) limits.finderPasses = false;
    const solver::Result r = solver::Solve(start, limits);
    if (r.verdict != Verdict::Winnable) GTEST_SKIP() << solver::VerdictName(r.verdict) << " deal";
    ASSERT_EQ(PlayLine(start, r.line), "");
    int declaredLost = 0;
    for (std::size_t k = 0; k < r.line.size(); ++k) {
        const Step& st = r.line[k];
        // The game's stalemate test looks at useful moves only, and never at a foundation card
        // coming back down: it can call a position lost that can still be won. Play on.
        if (hud().IsLoseShown()) {
            ++declaredLost;
            board::PopupController::instance->onButtonContinueClick();
            tp.step(kSettle);
        }
        // With every card face up the game offers to finish by itself; its offer covers the
        // board. Turn it down and play the line to its end.
        if (hud().IsAutoOfferShown()) {
            hud().HideAutoPopUp();
            tp.step(kSettle);
        }
        const std::size_t undo = compute().m_Undo.size();
        if (st.kind == Step::Kind::Draw || st.kind == Step::Kind::Recycle) {
            const plat::Vec2 at = *scene->stockPoint();
            tp.tap(at.x, at.y);
            tp.step(kSettle);
            ASSERT_EQ(compute().m_Undo.size(), undo + 1)
                << "step " << k << ": the stock did not take the tap";
            continue;
        }
        if (st.kind == Step::Kind::Waste) {
            ASSERT_EQ(stock().GetLastCardDrawed(), st.card) << "step " << k;
        }
        DragTo(st.card, *scene->columnPoint(st.to));
        tp.step(kSettle);
        ASSERT_EQ(card(st.card).m_Collum, st.to)
            << "step " << k << ": card " << st.card << " did not go there";
        if (k + 1 < r.line.size()) {
            ASSERT_EQ(compute().m_Undo.size(), undo + 1) << "step " << k;
        }
    }
    int home = 0;
    for (int f = GameData::NUMBER_COLLUM; f < GameData::TOTAL_COLLUM; ++f)
        home += static_cast<int>(compute().Collums[f].size());
    EXPECT_EQ(home, GameData::NUMBER_CARD);
    if (declaredLost > 0)
        std::printf("the game called the deal lost %d times on the way to the win\n", declaredLost);
}

std::vector<DealCase> Deals() {
    std::vector<DealCase> deals;
    for (unsigned seed = 1; seed <= 10; ++seed) {
        deals.push_back({kOne, seed});
        deals.push_back({kThree, seed});
    }
    // Draw-one lines through a series covered by a stock card with what follows onto it in the same
    // move: another stock card (seed 8, above) and a run from another column (seed 48).
    deals.push_back({kOne, 48});
    return deals;
}

INSTANTIATE_TEST_SUITE_P(Deals, BoardReplayTest, testing::ValuesIn(Deals()), [](const auto& info) {
    return std::string(info.param.draw == kOne ? "DrawOne" : "DrawThree") + std::to_string(info.param.seed);
});

}  // namespace
}  // namespace solver_test
