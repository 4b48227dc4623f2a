#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "../board/BoardFixture.h"

namespace board_test {
namespace {

TEST_F(BoardTest, StateReportsEveryKeyTheDriverNeeds) {
    tp.step(kDealDone);
    const nlohmann::json state = nlohmann::json::parse(scene->stateJson());
    for (const char* key :
         {"screens", "mode",       "columns",    "cardFlip", "stock",   "waste",     "moves", "time",
          "undo",    "drawMode",   "hand",       "stockTap", "lost",    "autoOffer", "popup", "level",
          "anchors", "stockPoint", "wastePoint", "cardSize", "padding", "cards"}) {
        EXPECT_TRUE(state.contains(key)) << key;
    }
    EXPECT_EQ(state["mode"], "Classis");
    EXPECT_EQ(state["hand"], "RIGHT");
    EXPECT_EQ(state["drawMode"], "OneCard");
    EXPECT_EQ(state["columns"].size(), 11u);
    EXPECT_EQ(state["anchors"].size(), 11u);
    EXPECT_EQ(state["stock"].size(), 24u);
    ASSERT_EQ(state["cards"].size(), 52u);
    for (int v = 0; v < GameData::NUMBER_CARD; ++v) {
        const auto& c = state["cards"][v];
        EXPECT_EQ(c["value"], v);
        for (const char* key : {"collum", "index", "faceUp", "tap", "x", "y", "z"})
            EXPECT_TRUE(c.contains(key)) << key;
    }
}

// A stored string the game did not write (bytes that are not UTF-8, changed behind the game's
// back) is reported with U+FFFD for its bad bytes: the report never fails.
TEST_F(BoardTest, StateReportsAStoredStringThatIsNotUtf8) {
    tp.step(kDealDone);
    tp.platform.prefs.SetString("IS_OFF_MUSIC", std::string("on\xff\xc3(\xed\xa0\x80"));
    std::string text;
    ASSERT_NO_THROW(text = scene->stateJson());
    const nlohmann::json state = nlohmann::json::parse(text);
    EXPECT_EQ(state["prefs"]["IS_OFF_MUSIC"], "on\uFFFD\uFFFD(\uFFFD\uFFFD\uFFFD");
}

// The driver's tap point of any tableau card, covered or not, lands on that card; the stock
// point lands on the stock.
TEST_F(BoardTest, TapPointsHitTheirTargets) {
    tp.step(kDealDone);
    for (int c = 0; c < GameData::NUMBER_COLLUM; ++c) {
        for (int v : compute().Collums[c]) {
            const plat::Vec2 world = tp.platform.camera.screenToWorld(ScreenOf(v));
            EXPECT_EQ(tp.platform.world.hitTest(world), card(v).gameObject) << "card " << v;
        }
    }
    const plat::Vec2 stockWorld = tp.platform.camera.screenToWorld(*scene->stockPoint());
    EXPECT_EQ(tp.platform.world.hitTest(stockWorld), stock().gameObject);
    const plat::Vec2 anchor = tp.platform.camera.screenToWorld(*scene->columnPoint(9));
    EXPECT_NEAR(anchor.x, compute().PosCollums[9].x, 1e-3);
    EXPECT_NEAR(anchor.y, compute().PosCollums[9].y, 1e-3);
    EXPECT_FALSE(scene->cardTapPoint(52).has_value());
    EXPECT_FALSE(scene->columnPoint(11).has_value());
}

// A tap on the stock turns its top card onto the waste, playable; an empty stock recycles.
TEST_F(BoardTest, StockTapsDrawAndRecycle) {
    tp.step(kDealDone);
    const plat::Vec2 at = *scene->stockPoint();
    const int top = stock().ListCardResult.back();
    tp.tap(at.x, at.y);
    EXPECT_FALSE(stock().IsDrawEnabled()) << "0.4 s without taps";
    tp.step(0.5);
    EXPECT_EQ(stock().ListCardDrawed, std::vector<int>{top});
    EXPECT_TRUE(card(top).IsFlip);
    EXPECT_TRUE(card(top).Interactable());
    ExpectNear(card(top).position(),
               {compute().PositionDraw.x, compute().PositionDraw.y, card(top).position().z}, "on the waste");
    EXPECT_EQ(hud().MoveCount(), 1);
    for (int i = 1; i < GameData::NUMBER_CARDDRAW; ++i) {
        tp.tap(at.x, at.y);
        tp.step(0.45);
    }
    ASSERT_TRUE(stock().ListCardResult.empty());
    scene->update(0);
    EXPECT_TRUE(stock().m_EmptyMark->sprite->visible) << "an empty stock shows its recycle mark";
    tp.tap(at.x, at.y);
    EXPECT_EQ(stock().ListCardResult.size(), 24u);
    EXPECT_EQ(stock().ListCardResult.back(), top) << "the next pass turns the cards up in the same order";
    EXPECT_TRUE(stock().IsDrawEnabled());
    EXPECT_EQ(compute().m_Undo.back().Index, 100);
}

}  // namespace
}  // namespace board_test
