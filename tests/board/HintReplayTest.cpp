// Seeded games played to their end by the hint alone: press the hint control, make the first move it
// shows, or tap the stock when it points there; finish with auto-complete when it is offered. A
// lost declaration must come only when the stalemate test holds and no hint exists, and every deal
// must end, won or lost.
#include <sstream>
#include <tuple>

#include "AssistFixture.h"
#include "solver/Solver.h"

namespace assist_test {
namespace {

constexpr int kMaxTurns = 1500;
constexpr double kSettle = 0.6;      // a move, its turn-over and the stock's re-enable are over
constexpr double kHintShow = 0.71;   // one record of the display
constexpr double kAutoWinAll = 6.0;  // the longest run, 52 cards, and its finish
constexpr int kWinClip = 2, kLoseClip = 3;

class HintReplay : public AssistTest, public testing::WithParamInterface<std::tuple<unsigned, bool>> {
protected:
    void BeforeScene() override {
        tp.platform.random.seed(std::get<0>(GetParam()));
        tp.prefs.SetInt("GAME_MODE", std::get<1>(GetParam()) ? 0 : 1);  // 1 is draw-one
    }

    void Drag(int value, plat::Vec2 to) {
        const plat::Vec2 from = ScreenOf(value);
        tp.press(from.x, from.y);
        for (int s = 1; s <= 3; ++s) {
            tp.drag(from.x + (to.x - from.x) * s / 3, from.y + (to.y - from.y) * s / 3);
            tp.step(1.0 / 60);
        }
        tp.release(to.x, to.y);
    }

    // A lost declaration since the last look must be deserved.
    void ExpectDeservedLoss(const std::string& when) {
        ASSERT_TRUE(compute().CheckLose()) << "declared lost " << when << " with the stalemate test false";
        ASSERT_FALSE(compute().isHint()) << "declared lost " << when << " with a hint left";
    }
    // A hint that found no move may end the game before the stalemate test does: only when the
    // solver proves the position lost.
    void ExpectProvedLoss(const std::vector<engine::Hint>& hints) {
        ASSERT_TRUE(hints.empty()) << "a hint with moves ended the game";
        ASSERT_EQ(solver::Solve(table().PositionNow()).verdict, solver::Verdict::NotWinnable);
    }
};

TEST_P(HintReplay, FollowingTheHintEndsEveryDeal) {
    tp.step(board_test::kDealDone);
    std::ostringstream log;
    bool over = false;
    for (int turn = 0; turn < kMaxTurns && !over; ++turn) {
        if (ClipStarts(kWinClip) > 0) break;
        if (compute().ChecAutokWin()) {
            table().RunAutoWin();
            tp.step(kAutoWinAll);
            ASSERT_EQ(ClipStarts(kWinClip), 1) << log.str();
            break;
        }
        compute().isHint();
        const std::vector<engine::Hint> hints = compute().m_Hint;
        table().ShowHint();
        if (ClipStarts(kLoseClip) > 0) {
            if (hud().LoseTitle->text->text == "No way to win")
                ExpectProvedLoss(hints);
            else
                ExpectDeservedLoss("by the hint control");
            over = true;
            break;
        }
        tp.step(kHintShow * static_cast<double>(hints.size()) + 0.05);
        ASSERT_FALSE(table().isShowHint) << log.str();
        // The display put every card back where the game holds it.
        for (int c = 0; c < GameData::TOTAL_COLLUM; ++c) {
            for (int i = 0; i < compute().GetLenghtCollum(c); ++i) {
                board_test::ExpectNear(card(compute().Collums[c][i]).position(), Slot(c, i), "after a hint");
            }
        }
        if (hints.empty()) {
            log << "stock; ";
            tp.tap(scene->stockPoint()->x, scene->stockPoint()->y);
        } else {
            const int value = hints[0].ListCard[0], to = hints[0].ListDes[0];
            log << value << "->" << to << "; ";
            Drag(value, *scene->columnPoint(to));
            tp.step(kSettle);
            ASSERT_EQ(card(value).m_Collum, to) << "the hint's move was refused: " << log.str();
        }
        tp.step(kSettle);
        if (ClipStarts(kLoseClip) > 0) {
            ExpectDeservedLoss("after a move");
            over = true;
        }
    }
    EXPECT_TRUE(over || ClipStarts(kWinClip) == 1) << "the deal never ended: " << log.str();
    EXPECT_LE(ClipStarts(kLoseClip), 1) << "declared lost twice";
}

INSTANTIATE_TEST_SUITE_P(Seeds, HintReplay,
                         testing::Combine(testing::Values(1u, 2u, 3u, 4u, 5u, 6u), testing::Bool()),
                         [](const testing::TestParamInfo<std::tuple<unsigned, bool>>& info) {
                             return "Seed" + std::to_string(std::get<0>(info.param)) +
                                    (std::get<1>(info.param) ? "DrawThree" : "DrawOne");
                         });

}  // namespace
}  // namespace assist_test
