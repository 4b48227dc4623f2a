#include "BoardFixture.h"

namespace board_test {
namespace {

class DealTest : public BoardTest {
protected:
    // Every tableau card in its slot, only the tops face up and touchable; 24 face-down stock cards.
    void ExpectDealtBoard() {
        for (int c = 0; c < GameData::NUMBER_COLLUM; ++c) {
            ASSERT_EQ(compute().Collums[c].size(), static_cast<std::size_t>(c + 1));
            for (int i = 0; i <= c; ++i) {
                const board::Card& dealt = card(compute().Collums[c][i]);
                EXPECT_EQ(dealt.m_Collum, c);
                EXPECT_EQ(dealt.m_Index, i);
                EXPECT_EQ(dealt.IsFlip, i == c) << "column " << c << " index " << i;
                ExpectNear(dealt.position(), Slot(c, i), "dealt slot");
            }
            EXPECT_TRUE(card(compute().Collums[c].back()).Interactable());
        }
        ASSERT_EQ(stock().ListCardResult.size(), 24u);
        for (int v : stock().ListCardResult) {
            EXPECT_FALSE(card(v).IsFlip);
            EXPECT_EQ(card(v).m_Collum, 12);
            EXPECT_NEAR(card(v).position().x, compute().PositionOrigin.x, 1e-4);
            EXPECT_NEAR(card(v).position().y, compute().PositionOrigin.y, 1e-4);
        }
        EXPECT_TRUE(stock().ListCardDrawed.empty());
        EXPECT_TRUE(stock().IsDrawEnabled());
        EXPECT_FALSE(table().ChiaBai);
        EXPECT_TRUE(table().ListCardFlip.empty()) << "the deal's blocked cards must be forgotten";
        // Covered markers are not drawn; the empty foundations and the stock's mark are.
        scene->update(0);
        for (int i = 0; i < GameData::NUMBER_COLLUM; ++i) EXPECT_FALSE(table().BG[i]->sprite->visible);
        for (int k = 0; k < GameData::DESTINATION; ++k) EXPECT_TRUE(table().Ace[k]->sprite->visible);
        EXPECT_FALSE(stock().m_EmptyMark->sprite->visible);
    }
};

}  // namespace

// Nothing has moved yet: the hand default is stored before the first layout, every card waits in
// the stock with column number 12, and the deal blocks every card and the stock.
TEST_F(DealTest, StartsRightHandedWithEveryCardInTheStock) {
    EXPECT_EQ(tp.platform.prefs.GetInt("HAND_MODE"), 1);
    EXPECT_EQ(GameData::HandMode, GameData::Hand::RIGHT);
    for (int v = 0; v < GameData::NUMBER_CARD; ++v) {
        EXPECT_EQ(card(v).m_Collum, 12);
        EXPECT_FALSE(card(v).Interactable());
    }
    EXPECT_TRUE(table().ChiaBai);
    EXPECT_FALSE(stock().IsDrawEnabled());
}

TEST_F(DealTest, EndsWithEveryCardInItsSlot) {
    tp.step(kDealDone);
    ExpectDealtBoard();
}

// Column c's cards fly for 0.15 + 0.05 i s, one column after the other: the deal ends at 2.1 s.
TEST_F(DealTest, TimingsOfTheDeal) {
    int raised = 0;
    table().Chiabaixong.Add([&] { ++raised; });
    const int first = table().CardValues[0];
    const plat::Vec2 anchor0 = compute().PosCollums[0];
    RunTweens(0.149);
    EXPECT_GT(std::abs(card(first).position().y - anchor0.y), 1e-3) << "column 0 lands at 0.15 s";
    RunTweens(0.002);
    EXPECT_NEAR(card(first).position().y, anchor0.y, 1e-4);
    EXPECT_EQ(card(first).m_Collum, 0);
    RunTweens(2.095 - 0.151);
    EXPECT_EQ(raised, 0);
    RunTweens(0.015);   // each column starts one update after the last one lands
    EXPECT_EQ(raised, 1);
}

// A new deal in the middle of one stops it at once: none of its completions run.
// A turn of the screen while the cards gather for a new deal: the deal still starts from the new
// stock point, and the cards it leaves in the stock lie there.
TEST_F(DealTest, RotationWhileTheCardsGather) {
    tp.step(kDealDone);
    hud().NewGame();
    tp.step(0.05);
    Rotate(1920, 1080);
    tp.step(0.6 + kDealDone);
    ExpectDealtBoard();
    for (int v : stock().ListCardResult) {
        ExpectNear(card(v).position(), {compute().PositionOrigin.x, compute().PositionOrigin.y, card(v).position().z},
                   "on the new stock point");
    }
}

TEST_F(DealTest, NewDealDuringTheDealStopsTheOldOne) {
    int raised = 0;
    table().Chiabaixong.Add([&] { ++raised; });
    tp.step(0.5);
    hud().NewGame();
    EXPECT_FALSE(table().ChiaBai);
    tp.step(0.3);
    for (int v = 0; v < GameData::NUMBER_CARD; ++v) {
        EXPECT_EQ(card(v).m_Collum, 12);
        EXPECT_FALSE(card(v).IsFlip);
        ExpectNear(card(v).position(), {compute().PositionOrigin.x, compute().PositionOrigin.y, card(v).position().z},
                   "gathered at the stock");
    }
    EXPECT_EQ(stock().ListCardResult.size(), 24u) << "the new stock is built when the cards have gathered";
    EXPECT_EQ(raised, 0);
    EXPECT_FALSE(table().ChiaBai) << "the next deal waits 0.6 s";
    tp.step(0.4);
    EXPECT_TRUE(table().ChiaBai);
    tp.step(kDealDone);
    EXPECT_EQ(raised, 1);
    ExpectDealtBoard();
}

// A callback may leave, or another may join, while the event is being raised.
TEST(DealEvent, SubscribersMayChangeDuringARaise) {
    board::Event event;
    int first = 0, second = 0, joined = 0;
    int secondId = 0;
    event.Add([&] {
        ++first;
        event.Remove(secondId);
        event.Add([&] { ++joined; });
    });
    secondId = event.Add([&] { ++second; });
    event.Raise();
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 0);
    EXPECT_EQ(joined, 0);
    event.Raise();
    EXPECT_EQ(joined, 1);
}

}  // namespace board_test
