#include "BoardFixture.h"
#include "board/AssetNames.h"
#include "board/SoundManager.h"

namespace board_test {
namespace {

class CardTest : public BoardTest {
protected:
    void BeforeScene() override { tp.platform.prefs.SetInt("CARD_FACE", 3); }
    void SetUp() override {
        BoardTest::SetUp();
        tp.step(kDealDone);
    }
    std::string Shown(int value) { return card(value).gameObject->sprite->picture.name; }
};

// Tens and below have their fixed faces; Jacks, Queens and Kings come from the chosen set.
TEST_F(CardTest, FacesComeFromTheFixedListOrTheCourtSet) {
    struct Case { int value; std::string face; };
    for (const Case& c : {Case{0, "cards/face_00"}, Case{39, "cards/face_39"}, Case{40, "courts/set_03_00"},
                          Case{51, "courts/set_03_11"}}) {
        card(c.value).Open();
        EXPECT_EQ(Shown(c.value), c.face);
    }
}

TEST_F(CardTest, NewCourtSetRedrawsOnlyFaceUpCards) {
    card(44).Open();
    card(45).Default();
    table().ChangeCardFace(7);
    EXPECT_EQ(Shown(44), "courts/set_07_04");
    EXPECT_EQ(Shown(45), assets::backName(0));
    card(45).Open();
    EXPECT_EQ(Shown(45), "courts/set_07_05");
}

// A new back shows on face-down cards at once and on face-up ones once they are turned down.
TEST_F(CardTest, NewBackChangesOnlyTheBacks) {
    const int up = compute().Collums[3].back();
    const int down = compute().Collums[3].front();
    const std::string face = Shown(up);
    table().ChangeCardBack(5);
    EXPECT_EQ(Shown(up), face);
    EXPECT_EQ(Shown(down), assets::backName(5));
    table().AnimationUpCard(up);
    tp.step(0.2);
    EXPECT_FALSE(card(up).IsFlip);
    EXPECT_EQ(Shown(up), assets::backName(5));
    EXPECT_FLOAT_EQ(card(up).gameObject->localScale.x, GameData::CARD_SCALE_WIDTH);

    card(down).SetCardBack(9);
    EXPECT_EQ(Shown(down), assets::backName(5)) << "the stored back waits for a redraw";
    card(down).ChangeBackGround();
    EXPECT_EQ(Shown(down), assets::backName(9));
}

TEST_F(CardTest, ResetReturnsTheCardToTheStockState) {
    const int v = compute().Collums[5].back();
    card(v).ShowHint();
    card(v).ResetCard();
    EXPECT_FALSE(card(v).IsFlip);
    EXPECT_EQ(card(v).m_Collum, 12);
    EXPECT_EQ(card(v).m_Index, -1);
    EXPECT_FLOAT_EQ(card(v).position().z, 1);
    EXPECT_FALSE(card(v).m_Border->active);
}

// A face-down card takes no press, even with its tap area on.
TEST_F(CardTest, FaceDownCardIgnoresThePointer) {
    const int v = compute().Collums[6].front();
    ASSERT_TRUE(card(v).Interactable());
    const plat::Vec2 at = ScreenOf(v);
    tp.press(at.x, at.y);
    tp.drag(at.x + 200, at.y + 200);
    EXPECT_TRUE(board::Table::Result.empty());
    EXPECT_FALSE(compute().isDrag);
    tp.release(at.x + 200, at.y + 200);
    ExpectNear(card(v).position(), Slot(6, 0), "still in place");
}

struct SoundCase {
    const char* stored;   // nullptr: no value
    const char* normal;   // written back at start
    float volume;
};

class SoundSwitchTest : public BoardTest, public ::testing::WithParamInterface<SoundCase> {
protected:
    void BeforeScene() override {
        if (GetParam().stored) tp.platform.prefs.SetString("IS_OFF_MUSIC", GetParam().stored);
    }
};

TEST_P(SoundSwitchTest, StoredSwitchGivesTheVolumeAndTogglesBack) {
    EXPECT_EQ(tp.platform.prefs.GetString("IS_OFF_MUSIC"), GetParam().normal);
    EXPECT_FLOAT_EQ(tp.backend.audioDevice.volume, GetParam().volume);
    board::SoundManager& sound = *board::SoundManager::instance;
    sound.OnOffSound();
    sound.ApplyVolume();
    EXPECT_FLOAT_EQ(tp.backend.audioDevice.volume, 1 - GetParam().volume);
    EXPECT_STREQ(tp.platform.prefs.GetString("IS_OFF_MUSIC").c_str(), GetParam().volume > 0 ? "TRUE" : "FALSE");
}

INSTANTIATE_TEST_SUITE_P(Stored, SoundSwitchTest,
                         ::testing::Values(SoundCase{nullptr, "FALSE", 1}, SoundCase{"TRUE", "TRUE", 0},
                                           SoundCase{"FALSE", "FALSE", 1}, SoundCase{"off?", "FALSE", 1}));

// The sort sound restarts on one player; a rejected three-card run plays three wrong-move clips at
// once; stopping the win sound silences everything on the effects player.
TEST_F(BoardTest, ClipsPlayOnTheirPlayers) {
    board::AudioController& audio = *board::AudioController::instance;
    ASSERT_GE(audio.Clip[assets::kClipWrong], 0);
    const std::vector<int> run(stock().ListCardResult.end() - 3, stock().ListCardResult.end());
    board::Table::Result = run;
    const int before = ClipStarts(assets::kClipWrong);
    table().Handle_OnCardEndDrag({0, 0, 0}, 0, 12);
    EXPECT_EQ(ClipStarts(assets::kClipWrong) - before, 3);

    audio.PlayBackGroundSound();   // a loop, so something is still playing
    ASSERT_TRUE(audio.m_Control->isPlaying());
    audio.PlayWinGame(false);
    EXPECT_FALSE(audio.m_Control->isPlaying());
}

}  // namespace
}  // namespace board_test
