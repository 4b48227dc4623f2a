// The honest verdict on a lost game: the history is rebuilt from the deal, judged newest first,
// and the lost panel says only what the solver proved.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "board/BoardFixture.h"
#include "board/PopupController.h"
#include "board/StuckVerdict.h"
#include "solver/SolverFixture.h"

namespace board_test {
namespace {

using board::StuckVerdict;
using Answer = StuckVerdict::Answer;

Answer Wait(const StuckVerdict& v) {
    for (int i = 0; i < 5000 && v.Poll() == Answer::Searching; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    return v.Poll();
}

TEST(StuckVerdict, TheNewestWinnablePositionIsTheOneOffered) {
    using solver_test::Make;
    const solver::Position won = Make({{"#AS 2H"}, {"AH"}}, solver_test::kOne);     // winnable
    const solver::Position lost = Make({{"#AH 2S", "#AS 2H"}}, solver_test::kOne);  // not winnable
    struct Row {
        std::vector<solver::Position> history;
        Answer want;
        int steps;
    };
    const Row rows[] = {
        {{won, lost, lost}, Answer::UndoTo, 2},
        {{won, won, lost}, Answer::UndoTo, 1},
        {{lost, won}, Answer::StillWinnable, 0},
        {{lost, lost}, Answer::NotFromTheDeal, 0},
    };
    for (const Row& row : rows) {
        StuckVerdict v;
        v.Start(row.history);
        EXPECT_EQ(Wait(v), row.want);
        if (row.want == Answer::UndoTo) {
            EXPECT_EQ(v.StepsBack(), row.steps);
        }
    }
    StuckVerdict idle;
    EXPECT_EQ(idle.Poll(), Answer::None);
}

class StuckVerdictBoardTest : public BoardTest {
protected:
    solver::Position Now() {
        solver::Position p;
        p.draw = GameData::MODEDRAW;
        p.columns = compute().Collums;
        p.faceDown = compute().CardFlip;
        p.stock = stock().ListCardResult;
        p.waste = stock().ListCardDrawed;
        return p;
    }
};

// Stock taps (with a recycle) and a few moves, then the history rebuilt from the deal order.
TEST_F(StuckVerdictBoardTest, TheHistoryIsRebuiltFromTheDeal) {
    tp.step(kDealDone);
    const std::array<int, GameData::NUMBER_CARD> deal = table().CardValues;
    for (int tap = 0; tap < 26; ++tap) {
        const plat::Vec2 at = *scene->stockPoint();
        tp.tap(at.x, at.y);
        tp.step(0.5);
        // Every Ace and Two that can go home goes, as a player's taps would send it.
        for (int v = 0; v < 8; ++v) {
            if (!card(v).IsFlip || card(v).m_Collum >= GameData::NUMBER_COLLUM) continue;
            const bool top = card(v).m_Collum == engine::STOCK_COLUMN
                                 ? stock().GetLastCardDrawed() == v
                                 : compute().Collums[card(v).m_Collum].back() == v;
            if (!top) continue;
            const plat::Vec2 p = ScreenOf(v);
            tp.tap(p.x, p.y);
            tp.step(0.8);
        }
    }
    ASSERT_GT(compute().m_Undo.size(), 26u);
    const auto positions = StuckVerdict::Rebuild(deal, compute().m_Undo, Now());
    ASSERT_TRUE(positions.has_value());
    EXPECT_EQ(positions->size(), compute().m_Undo.size() + 1);
    // A wrong deal order does not rebuild to the board.
    std::array<int, GameData::NUMBER_CARD> other = deal;
    std::swap(other[0], other[51]);
    EXPECT_FALSE(StuckVerdict::Rebuild(other, compute().m_Undo, Now()).has_value());
}

// The board calls a fresh winnable deal lost (as after a false stalemate): the panel says it can
// still be won and offers no undo.
TEST_F(StuckVerdictBoardTest, TheLostPanelSaysWhatTheSolverProved) {
    tp.step(kDealDone);
    solver::Limits limits;
    limits.nodes = StuckVerdict::kNodesPerPosition;
    const bool winnable = solver::Solve(Now(), limits).verdict == solver::Verdict::Winnable;
    hud().ShowLose();
    for (int i = 0; i < 300 && table().stuckVerdict.Poll() == Answer::Searching; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
        tp.step(1.0 / 60);
    }
    tp.step(1.0 / 30);
    EXPECT_FALSE(hud().UndoToWinnable->active);
    if (winnable) {
        EXPECT_TRUE(hud().LoseVerdictText->active);
        EXPECT_EQ(hud().LoseVerdictText->text->text, "This position can still be won");
    }
    // The panel's buttons still work: a new deal drops the verdict.
    hud().RunLose();
    EXPECT_EQ(table().stuckVerdict.Poll(), Answer::None);
}

// A deal whose seven tops are red (no move among them, none for home) and whose rest lies in
// value order. With `held`, the Five of hearts lies face down over the Four of hearts and both
// black Sixes, so none of them can ever leave and the deal is lost from the start.
std::array<int, GameData::NUMBER_CARD> HintlessDeal(bool held) {
    using solver_test::Card;
    std::array<int, GameData::NUMBER_CARD> order{};
    order.fill(-1);
    const char* tops[] = {"KH", "KD", "QH", "QD", "JH", "JD", "TH"};
    for (int c = 0; c < GameData::NUMBER_COLLUM; ++c) order[c * (c + 1) / 2 + c] = Card(tops[c]);
    if (held) {
        const char* under[] = {"4H", "6S", "6C", "5H"};  // column 6, from its bottom
        for (int i = 0; i < 4; ++i) order[21 + i] = Card(under[i]);
    }
    std::vector<bool> used(GameData::NUMBER_CARD);
    for (int v : order)
        if (v >= 0) used[v] = true;
    int next = 0;
    for (int& slot : order) {
        if (slot >= 0) continue;
        while (used[next]) ++next;
        slot = next;
        used[next] = true;
    }
    return order;
}

class HintlessVerdictTest : public StuckVerdictBoardTest {
protected:
    void Deal(const std::array<int, GameData::NUMBER_CARD>& order) {
        tp.step(kDealDone);
        hud().NewGame();
        table().CardValues = order;
        compute().Reset();
        compute().InitData(order);
        tp.step(0.6 + kDealDone);
    }
    board::PopupController& popup() { return *board::PopupController::instance; }
};

// A hint that finds no move asks the solver; a position it proves lost gets the lost panel, which
// says so though the stock could still be drawn, and a stalemate's panel is titled as before.
TEST_F(HintlessVerdictTest, AHintWithNoMoveOnALostGameSaysItCannotBeWon) {
    Deal(HintlessDeal(true));
    ASSERT_FALSE(compute().isHint());
    ASSERT_FALSE(compute().CheckLose());
    hud().Hint();
    tp.step(0.1);
    ASSERT_TRUE(hud().IsLoseShown());
    EXPECT_EQ(hud().LoseTitle->text->text, "No way to win");
    EXPECT_TRUE(hud().LoseVerdictText->active);
    EXPECT_EQ(hud().LoseVerdictText->text->text, "This deal could not be won from the start");
    EXPECT_FALSE(hud().UndoToWinnable->active);
    EXPECT_FALSE(stock().m_Border->active);  // drawing is no way out: the stock is not lit
    // Continue hands the board back; the same press again says the same without a new search.
    popup().onButtonContinueClick();
    EXPECT_FALSE(table().IsLost());
    hud().Hint();
    tp.step(0.1);
    EXPECT_TRUE(hud().IsLoseShown());
    popup().onButtonContinueClick();
    hud().ShowLose();
    EXPECT_EQ(hud().LoseTitle->text->text, "No more moves");
}

// The same tops over a deal the solver can win: the stock is lit as always, and nothing is said.
TEST_F(HintlessVerdictTest, AHintWithNoMoveOnAWinnableGameLightsTheStockAlone) {
    Deal(HintlessDeal(false));
    ASSERT_FALSE(compute().isHint());
    solver::Limits limits;
    limits.nodes = StuckVerdict::kNodesPerPosition;
    ASSERT_EQ(solver::Solve(Now(), limits).verdict, solver::Verdict::Winnable);
    hud().Hint();
    tp.step(0.1);
    EXPECT_FALSE(hud().IsLoseShown());
    EXPECT_TRUE(stock().m_Border->active);
    EXPECT_EQ(table().stuckVerdict.Poll(), Answer::StillWinnable);
    // A draw moves the game on; the answer about the old position is never shown.
    const plat::Vec2 at = *scene->stockPoint();
    tp.tap(at.x, at.y);
    tp.step(0.5);
    EXPECT_FALSE(table().stuckVerdict.IsAbout(Now()));
}

}  // namespace
}  // namespace board_test
