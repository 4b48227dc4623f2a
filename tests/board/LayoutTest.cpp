#include <utility>

#include "BoardFixture.h"
#include "board/GameControl.h"
#include "board/HudLayout.h"

namespace board_test {
namespace {

struct Screen {
    int width, height;
    int hand;              // "HAND_MODE"
    float cardScale;       // expected card scale
    float backgroundScale; // expected background scale
};

class MetricsTest : public BoardTest, public ::testing::WithParamInterface<Screen> {
protected:
    void BeforeScene() override {
        SetScreen(GetParam().width, GetParam().height);
        tp.platform.prefs.SetInt("HAND_MODE", GetParam().hand);
    }
};

// The card row follows the screen width (800 reference in portrait, 1280 in landscape, but no
// larger than on a 2:1 landscape screen); the background follows the long side, with its own value
// for a 2280-wide screen.
TEST_P(MetricsTest, CardAndBackgroundScales) {
    EXPECT_FLOAT_EQ(GameData::CARD_SCALE_WIDTH, GetParam().cardScale);
    EXPECT_FLOAT_EQ(GameData::CARD_SCALE_HEIGHT, GetParam().cardScale);
    EXPECT_FLOAT_EQ(GameData::CARD_WIDTH, GetParam().cardScale * 1.0f);
    EXPECT_FLOAT_EQ(GameData::CARD_HEIGHT, GetParam().cardScale * 1.4f);
    EXPECT_FLOAT_EQ(board::GameControl::Instance->m_BackGround->localScale.x, GetParam().backgroundScale);
    EXPECT_FLOAT_EQ(tp.platform.camera.halfHeight, GetParam().height / 200.0f);
}

INSTANTIATE_TEST_SUITE_P(Screens, MetricsTest,
                         ::testing::Values(Screen{720, 1280, 1, 0.9f, 1.6f}, Screen{1280, 720, 1, 1.0f, 1.6f},
                                           Screen{2160, 1080, 1, 2160.0f / 1280, 2160.0f / 800},
                                           Screen{2280, 1080, 0, 1080.0f / 640, 3.5f},
                                           Screen{2279, 1080, 1, 1080.0f / 640, 2279.0f / 800},
                                           Screen{1080, 1920, 0, 1.35f, 2.4f}));

// A rotation keeps the background's scale (the long side is the same); a window resized to a new
// long side scales it again so it still covers the table.
TEST_F(BoardTest, BackgroundCoversAfterAResizeButKeepsItsScaleOnARotation) {
    const auto& background = board::GameControl::Instance->m_BackGround->localScale;
    Rotate(1920, 1080);
    EXPECT_FLOAT_EQ(background.x, 2.4f);
    Rotate(1080, 2280);
    EXPECT_FLOAT_EQ(background.x, 2280.0f / 800);
    Rotate(2280, 1080);
    EXPECT_FLOAT_EQ(background.x, 2280.0f / 800);
}

struct Rotation {
    int width, height;
    int hand;
};

class RotationTest : public BoardTest, public ::testing::WithParamInterface<Rotation> {
protected:
    void BeforeScene() override { tp.platform.prefs.SetInt("HAND_MODE", GetParam().hand); }
};

// After a rotation every card, marker and the stock stand at the new anchors at once.
TEST_P(RotationTest, ReLaysEverythingAtOnce) {
    tp.step(kDealDone);
    for (int i = 0; i < 5; ++i) table().DrawCard();
    tp.step(0.5);
    Rotate(GetParam().width, GetParam().height);

    const bool landscape = GetParam().width > GetParam().height;
    EXPECT_FLOAT_EQ(GameData::CARD_PERCENT, landscape ? 4.0f : 3.0f);
    const float scale = GameData::CARD_SCALE_WIDTH;
    for (int c = 0; c < GameData::TOTAL_COLLUM; ++c) {
        const auto& column = compute().Collums[c];
        for (int i = 0; i < static_cast<int>(column.size()); ++i) {
            ExpectNear(card(column[i]).position(), Slot(c, i), "tableau card");
            EXPECT_FLOAT_EQ(card(column[i]).gameObject->localScale.x, scale);
        }
    }
    for (int i = 0; i < GameData::NUMBER_COLLUM; ++i) {
        const plat::Vec2 a = compute().PosCollums[i];
        ExpectNear(table().BG[i]->position(), {a.x, a.y, 1}, "column marker");
        EXPECT_FLOAT_EQ(table().BG[i]->localScale.x, scale);
    }
    for (int k = 0; k < GameData::DESTINATION; ++k) {
        const plat::Vec2 a = compute().PosCollums[GameData::NUMBER_COLLUM + k];
        ExpectNear(table().Ace[k]->position(), {a.x, a.y, 1}, "foundation marker");
    }
    const plat::Vec2 origin = compute().PositionOrigin;
    ExpectNear(stock().gameObject->position(), {origin.x, origin.y, -GameData::DEPT}, "stock object");
    EXPECT_FLOAT_EQ(stock().gameObject->localScale.x, scale);
    for (int v : stock().ListCardResult) ExpectNear(card(v).position(), {origin.x, origin.y, 0}, "stock card");
    const plat::Vec2 waste = compute().PositionDraw;
    const int top = stock().ListCardDrawed.back();
    EXPECT_NEAR(card(top).position().x, waste.x, 1e-4);
    EXPECT_NEAR(card(top).position().y, waste.y, 1e-4);
    const float s = GameData::HandMode == GameData::Hand::RIGHT ? -1.0f : 1.0f;
    const int under = stock().ListCardDrawed[stock().ListCardDrawed.size() - 2];
    EXPECT_NEAR(card(under).position().x, waste.x + s * GameData::CARDDRAW_RATIO, 1e-4) << "the fan is laid at once";
    EXPECT_NEAR(stock().DrawPosition.x, waste.x, 1e-6);
    EXPECT_NEAR(stock().OriginPosition.x, origin.x, 1e-6);
}

INSTANTIATE_TEST_SUITE_P(Screens, RotationTest,
                         ::testing::Values(Rotation{1920, 1080, 1}, Rotation{1920, 1080, 0}, Rotation{1080, 1920, 0},
                                           Rotation{960, 540, 1}, Rotation{540, 960, 1}, Rotation{2340, 1080, 1},
                                           Rotation{1080, 2340, 1}));

// However wide the landscape screen, the foundation stack ends above the strip of texts along the
// bottom edge and the tableau keeps its gaps.
TEST_F(BoardTest, FoundationsClearTheTextStrip) {
    for (const auto& [w, h] : {std::pair{1920, 1080}, {960, 540}, {2160, 1080}, {2340, 1080}, {2520, 1080}}) {
        Rotate(w, h);
        const float bottom = -tp.platform.camera.halfHeight;
        const float strip =
            board::hud::kBarHeightLandscape * tp.platform.canvas.scale() / tp.platform.camera.pixelsPerUnit();
        const plat::Vec2 last = compute().PosCollums[GameData::NUMBER_COLLUM + GameData::DESTINATION - 1];
        EXPECT_GT(last.y - GameData::CARD_HEIGHT / 2, bottom + strip) << w << " x " << h;
        EXPECT_GT(GameData::CARD_PADDING_WIDTH, 0.0f) << w << " x " << h;
    }
}

// A rotation in the middle of the deal still ends with the cards in the new slots.
TEST_F(BoardTest, RotationDuringTheDealEndsInTheNewSlots) {
    tp.step(0.8);
    Rotate(1920, 1080);
    tp.step(kDealDone);
    for (int c = 0; c < GameData::NUMBER_COLLUM; ++c) {
        for (int i = 0; i <= c; ++i) ExpectNear(card(compute().Collums[c][i]).position(), Slot(c, i), "dealt slot");
    }
}

}  // namespace
}  // namespace board_test
