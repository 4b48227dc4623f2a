// Undo on the board: column moves and waste plays taken back card by card into their slots, the
// uncovered card covered again, nothing undone before the board has settled, no touch while the
// cards go back, and the stock tapped during an undo.
#include "PileFixture.h"

namespace board_test {
namespace {

class UndoTest : public PileTest {};

TEST_F(UndoTest, RightAfterTheDealDoesNothing) {
    tp.step(kDealDone);
    table().HandleUndo();
    tp.step(kSettle);
    EXPECT_EQ(hud().MoveCount(), 0);
    EXPECT_EQ(BoardFault(), "");
}

// A run of four that uncovered a card comes back onto it: the card is face down again and counted
// so, each card of the run lands in its own slot without a jump, and the undo counts as a move.
TEST_F(UndoTest, RunComesBackOntoTheCardItUncovered) {
    LayFull({.tableau = {"TD", "", "#KS 9S 8H 7C 6D"}});
    const std::vector<int> run = Cards("9S 8H 7C 6D");
    Drag(run[0], 0);
    tp.step(kSettle);
    ASSERT_EQ(compute().Collums[0].size(), 5u);
    ASSERT_TRUE(card(CardOf("KS")).IsFlip) << "uncovered";
    ASSERT_EQ(compute().CardFlip[2], 0);

    table().HandleUndo();
    RunTweens(GameData::TIME_MOVEDRAW - 0.001);
    for (int idx = 0; idx < 4; ++idx) {
        const plat::Vec3 at = card(run[idx]).position(), slot = Slot(2, 1 + idx);
        EXPECT_NEAR(at.x, slot.x, 0.02) << "card " << idx << " heads for its own slot";
        EXPECT_NEAR(at.y, slot.y, 0.02) << "card " << idx << " heads for its own slot";
    }
    tp.step(kSettle);
    EXPECT_EQ(compute().Collums[2], Cards("KS 9S 8H 7C 6D"));
    EXPECT_EQ(compute().Collums[0], Cards("TD"));
    EXPECT_EQ(compute().CardFlip[2], 1);
    EXPECT_FALSE(card(CardOf("KS")).IsFlip);
    EXPECT_EQ(hud().MoveCount(), 2);
    EXPECT_EQ(BoardFault(), "");
}

TEST_F(UndoTest, WasteCardComesBackFromItsFoundation) {
    LayFull({.waste = "5H 9C AS"});
    Drag(CardOf("AS"), 7);
    tp.step(kSettle);
    ASSERT_EQ(compute().Collums[7], Cards("AS"));
    table().HandleUndo();
    tp.step(kSettle);
    EXPECT_TRUE(compute().Collums[7].empty());
    EXPECT_EQ(Waste(), Cards("5H 9C AS"));
    EXPECT_EQ(card(CardOf("AS")).m_Collum, engine::STOCK_COLUMN);
    EXPECT_EQ(BoardFault(), "") << "and it is the playable card again";
    Drag(CardOf("AS"), 8);
    tp.step(kSettle);
    EXPECT_EQ(compute().Collums[8], Cards("AS"));
}

// Undo waits for the board: pressed while a move lands it does nothing; while its own cards go
// back they take no touch.
TEST_F(UndoTest, WaitsForTheBoardAndBlocksItWhileItRuns) {
    LayFull({.tableau = {"TD", "9S"}});
    Drag(CardOf("9S"), 0);
    tp.step(0.03);
    table().HandleUndo();
    EXPECT_EQ(compute().m_Undo.size(), 1u) << "the move is still landing";
    tp.step(kSettle);
    EXPECT_EQ(BoardFault(), "");

    table().HandleUndo();
    ASSERT_TRUE(compute().m_Undo.empty());
    EXPECT_FALSE(card(CardOf("9S")).Interactable()) << "the returning card takes no touch";
    EXPECT_FALSE(card(CardOf("TD")).Interactable());
    EXPECT_FALSE(stock().IsDrawEnabled());
    const plat::Vec2 at = ScreenOf(CardOf("9S"));
    tp.tap(at.x, at.y);
    tp.step(kSettle);
    EXPECT_TRUE(compute().m_Undo.empty()) << "the tap during the undo moved nothing";
    EXPECT_EQ(BoardFault(), "");
    EXPECT_TRUE(stock().IsDrawEnabled());
}

// A turn of the screen while cards fly back onto the stock (an undone three-card draw, a recycle):
// they end on the new layout's stock point, not on the old one (off the screen in landscape).
TEST_F(UndoTest, RotationWhileCardsFlyBackToTheStock) {
    LayFull({.tableau = {"TD", "9S"}, .stock = "4C 8H 2D 5S"}, GameData::eModeDraw::ThreeCard);
    TapStock();
    tp.step(kSettle);
    ASSERT_EQ(Waste().size(), 3u);
    hud().Undo();
    tp.step(0.05);
    Rotate(1920, 1080);
    tp.step(kSettle);
    EXPECT_EQ(BoardFault(), "") << "after an undone draw";

    for (int i = 0; i < 2; ++i) {  // three cards, then the last one
        TapStock();
        tp.step(kSettle);
    }
    ASSERT_TRUE(Stock().empty());
    TapStock();  // the recycle
    tp.step(0.05);
    Rotate(1080, 1920);
    tp.step(kSettle);
    EXPECT_EQ(BoardFault(), "") << "after an undone recycle";
}

// The stock tapped right after an undo, while it is empty: the cards still end where the game
// holds them, and the stock and the undo buttons work again.
class UndoThenStock : public UndoTest, public testing::WithParamInterface<bool> {};

TEST_P(UndoThenStock, EveryCardEndsWhereTheGameHoldsIt) {
    const bool wastePlay = GetParam();
    LayFull({.tableau = {"TD", "9S"}, .waste = "4C 8H"});
    Drag(CardOf(wastePlay ? "8H" : "9S"), wastePlay ? 1 : 0);
    tp.step(kSettle);
    ASSERT_EQ(compute().m_Undo.size(), 1u);
    hud().Undo();
    tp.step(0.05);
    TapStock();
    tp.step(kSettle);
    EXPECT_EQ(BoardFault(), "");
    EXPECT_TRUE(compute().m_Undo.empty());
    EXPECT_TRUE(hud().m_Undo->button->interactable && hud().m_Undo1->button->interactable)
        << "the undo buttons work again";
    TapStock();
    tp.step(kSettle);
    EXPECT_EQ(Stock().size(), 2u) << "the stock recycles";
    EXPECT_EQ(BoardFault(), "");
}

INSTANTIATE_TEST_SUITE_P(Kinds, UndoThenStock, testing::Bool(), [](const testing::TestParamInfo<bool>& info) {
    return info.param ? "WastePlay" : "ColumnMove";
});

}  // namespace
}  // namespace board_test
