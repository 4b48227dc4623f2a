#include "BoardFixture.h"

namespace board_test {
namespace {

TEST_F(BoardTest, ClockShowsMinutesAndSeconds) {
    struct Case { int seconds; const char* text; };
    for (const Case& c : {Case{59, "Time 00:59"}, Case{187, "Time 03:07"}, Case{3600, "Time 60:00"},
                          Case{6000, "Time 100:00"}}) {
        hud().Time(c.seconds);
        EXPECT_EQ(hud().TimeText->text->text, c.text);
    }
    hud().MoveCount(12);
    EXPECT_EQ(hud().MoveText->text->text, "Move: 12");
}

// Starting the clock again (a restored game touched anew) must not run a second clock beside it.
TEST_F(BoardTest, OneClockAtATime) {
    tp.step(kDealDone);
    hud().StartTimeCount();
    EXPECT_EQ(hud().Time(), 1) << "the first second counts at once";
    tp.step(0.5);
    hud().StartTimeCount();
    EXPECT_EQ(hud().Time(), 2);
    tp.step(5.01);
    EXPECT_EQ(hud().Time(), 7);
    hud().ActiveUI(false);
    tp.step(3);
    EXPECT_EQ(hud().Time(), 7) << "a stopped clock stays stopped";
}

// The first touch of a game starts the clock; a new game puts time and moves back to 0.
TEST_F(BoardTest, FirstTouchStartsTheClockAndNewGameResetsIt) {
    tp.step(kDealDone);
    const int top = compute().Collums[0].back();
    const plat::Vec2 at = ScreenOf(top);
    tp.tap(at.x, at.y);
    tp.step(3.01);
    EXPECT_GE(hud().Time(), 3);
    hud().NewGame();
    EXPECT_EQ(hud().Time(), 0);
    EXPECT_EQ(hud().MoveCount(), 0);
    tp.step(2);
    EXPECT_EQ(hud().Time(), 0);
}

class WinTest : public BoardTest {
protected:
    // Every card on its foundation but the King of suit 0, alone on column 0.
    void LayOutAllButOneKing() {
        tp.step(kDealDone);
        engine::Compute& c = compute();
        for (auto& column : c.Collums) column.clear();
        c.CardFlip.fill(0);
        stock().ListCardResult.clear();
        stock().ListCardDrawed.clear();
        for (int v = 0; v < GameData::NUMBER_CARD; ++v) {
            const int collum = v == king ? 0 : GameData::NUMBER_COLLUM + v % 4;
            c.Collums[collum].push_back(v);
            card(v).Open();
            card(v).Collum(collum);
            card(v).Index(static_cast<int>(c.Collums[collum].size()) - 1);
            card(v).TurnInteractable(true);
        }
        c.UpdateAllCollum();
    }
    static constexpr int king = 48;
};

// The last card's drop shows the win, and its landing switches nothing back on and shows no lost
// panel.
TEST_F(WinTest, WinningByHandLeavesTheBoardBlocked) {
    LayOutAllButOneKing();
    const plat::Vec2 at = ScreenOf(king);
    tp.tap(at.x, at.y);
    tp.step(0.5);
    EXPECT_EQ(card(king).m_Collum, GameData::NUMBER_COLLUM);
    EXPECT_TRUE(hud().IsWinShown());
    EXPECT_FALSE(hud().IsLoseShown());
    EXPECT_FALSE(hud().ClockRunning());
    for (int v = 0; v < GameData::NUMBER_CARD; ++v) EXPECT_FALSE(card(v).Interactable()) << "card " << v;
    EXPECT_FALSE(stock().IsDrawEnabled());
    scene->update(0);
    EXPECT_TRUE(table().BG[0]->sprite->visible) << "the emptied column shows its marker";
    EXPECT_FALSE(table().Ace[0]->sprite->visible);
    hud().NewGame();
    EXPECT_FALSE(hud().IsWinShown());
}

// A second finger touching a card while the first drags is ignored; the first drag ends as usual.
TEST_F(BoardTest, SecondFingerDuringADragIsIgnored) {
    tp.step(kDealDone);
    const int dragged = compute().Collums[2].back();
    const int other = compute().Collums[5].back();
    const plat::Vec3 start = card(dragged).position();
    const plat::Vec3 otherStart = card(other).position();
    const plat::Vec2 at = ScreenOf(dragged);
    const plat::Vec2 far{at.x, at.y + 600};
    tp.press(at.x, at.y, 0);
    tp.drag(far.x, far.y, 0);
    const plat::Vec2 second = ScreenOf(other);
    tp.press(second.x, second.y, 1);
    tp.drag(second.x + 300, second.y + 300, 1);
    tp.release(second.x + 300, second.y + 300, 1);
    ExpectNear(card(other).position(), otherStart, "untouched");
    EXPECT_EQ(board::Table::Result, std::vector<int>{dragged});
    tp.release(far.x, far.y, 0);
    tp.step(0.3);
    if (card(dragged).m_Collum == 2) ExpectNear(card(dragged).position(), start, "back in place");
    EXPECT_TRUE(board::Table::Result.empty());
}

}  // namespace
}  // namespace board_test
