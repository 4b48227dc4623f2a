#include <string>

#include "BoardFixture.h"
#include "app/SceneManager.h"
#include "board/PopupController.h"

namespace board_test {
namespace {

using Mode = app::SceneManager::GameMode;

class PopupTest : public BoardTest {
protected:
    board::PopupController& popup() { return *board::PopupController::instance; }
    app::SceneManager& manager() { return *app::SceneManager::instance; }

    void Play(Mode mode, int level = -1) {
        tp.step(kDealDone);
        manager().m_GameMode = mode;
        manager().CurrentLevel = level;
    }

    // The digit pictures a row of slots shows, as "0115"; '-' for a slot that shows nothing.
    template <class Slots>
    static std::string Shown(const Slots& slots, int style, int count = 4) {
        std::string s;
        for (int i = 0; i < count; ++i) {
            const plat::UINode& slot = *slots[i];
            char c = '-';
            for (int d = 0; d < 10; ++d) {
                if (slot.image->picture.name == assets::popupDigitName(style, d) && slot.image->color.a == 1)
                    c = '0' + d;
            }
            s += c;
        }
        return s;
    }
    int StarsShown() {
        int n = 0;
        for (plat::UINode* star : popup().Star) n += star->activeInHierarchy() ? 1 : 0;
        return n;
    }
};

// Minutes then seconds, one digit each; 100 minutes or more would need a digit the pictures lack.
TEST_F(PopupTest, TimesShowAsMinutesAndSeconds) {
    Play(Mode::Arcade, 4);
    struct Case {
        int time;
        const char* digits;
    };
    for (const Case& c : {Case{75, "0115"}, Case{600, "1000"}, Case{59, "0059"}, Case{5999, "9959"},
                          Case{6000, "9959"}, Case{123456, "9959"}}) {
        popup().ShowPopup(c.time, true, "");
        EXPECT_EQ(Shown(popup().TimeScore, 0), c.digits) << c.time;
        popup().HidePopup();
    }
}

TEST_F(PopupTest, StarsByTime) {
    Play(Mode::Arcade, 0);
    for (auto [time, stars] : {std::pair{119, 3}, {120, 2}, {179, 2}, {180, 1}, {4000, 1}}) {
        popup().ShowPopup(time, true, "");
        EXPECT_EQ(StarsShown(), stars) << time;
        popup().HidePopup();
        EXPECT_EQ(StarsShown(), 0);
    }
}

// The first win ever sets "BEST_SCORE" and shows the badge with a best of 00:00; the same time
// again is no record. Arcade and Daily share the one best time.
TEST_F(PopupTest, FirstWinIsARecordAndAnEqualTimeIsNot) {
    Play(Mode::Arcade, 11);
    popup().ShowPopup(150, true, "");
    EXPECT_TRUE(popup().IsShown());
    EXPECT_EQ(popup().Record->image->color.a, 1);
    EXPECT_EQ(Shown(popup().BestScore, 0), "0000");
    EXPECT_EQ(Shown(popup().LevelText, 0, 2), "12");
    EXPECT_EQ(tp.prefs.GetInt("BEST_SCORE"), 150);
    popup().HidePopup();

    manager().m_GameMode = Mode::Daily;
    int savedTime = 0, savedStars = 0;
    popup().saveDaily = [&](int time, int stars) {
        savedTime = time;
        savedStars = stars;
    };
    popup().ShowPopup(150, true, "15/3/2026");
    EXPECT_EQ(popup().Record->image->color.a, 0);
    EXPECT_EQ(popup().DailyText->text->text, "Daily Challenge  15/3/2026");
    EXPECT_EQ(savedTime, 150);
    EXPECT_EQ(savedStars, 2);
    EXPECT_FALSE(popup().Next->active);
    EXPECT_TRUE(popup().Menu->active);
    popup().HidePopup();

    popup().ShowPopup(90, true, "16/3/2026");
    EXPECT_EQ(popup().Record->image->color.a, 1);
    EXPECT_EQ(tp.prefs.GetInt("BEST_SCORE"), 90);
}

TEST_F(PopupTest, DailyFirstWinEverIsARecord) {
    Play(Mode::Daily);
    popup().ShowPopup(400, true, "1/1/2026");
    EXPECT_EQ(popup().Record->image->color.a, 1);
    EXPECT_EQ(tp.prefs.GetInt("BEST_SCORE"), 400);
    EXPECT_EQ(StarsShown(), 1);
}

// Every twentieth level asks for a rating first; the result shows when the prompt closes.
TEST_F(PopupTest, RatePromptComesFirstOnEveryTwentiethLevel) {
    Play(Mode::Arcade, 19);
    int prompts = 0;
    popup().OpenRatePrompt = [&] { ++prompts; };
    popup().ShowPopup(130, true, "");
    EXPECT_EQ(prompts, 1);
    EXPECT_FALSE(popup().IsShown());
    popup().ReShowDialog();
    EXPECT_TRUE(popup().IsShown());
    EXPECT_EQ(Shown(popup().TimeScore, 0), "0210");
    EXPECT_EQ(Shown(popup().LevelText, 0, 2), "20");
    popup().HidePopup();
    manager().CurrentLevel = 20;
    popup().ShowPopup(130, true, "");
    EXPECT_EQ(prompts, 1);
    EXPECT_TRUE(popup().IsShown());
}

class ClassicPopupTest : public PopupTest {
protected:
    void BeforeScene() override {
        tp.prefs.SetInt("TOP_SCOREKLONDIKE1", 95);
        tp.prefs.SetInt("TOP_SCOREKLONDIKE2", 10000);
        tp.prefs.SetInt("TOP_SCOREKLONDIKE3", 10000);
    }
};

// Only the filled slots get a row; this game's time shows in its own style.
TEST_F(ClassicPopupTest, OneBestTimeFillsOneRow) {
    Play(Mode::Classis);
    popup().ShowPopup(75, true, "");
    EXPECT_TRUE(popup().TopScore->activeInHierarchy());
    EXPECT_FALSE(popup().Arcade->activeInHierarchy());
    EXPECT_FALSE(popup().Retry->active);
    EXPECT_EQ(Shown(popup().BestScore1, 1), "0135");
    EXPECT_EQ(popup().BestScore1[4]->image->color.a, 1);
    EXPECT_EQ(Shown(popup().BestScore2, 1), "----");
    EXPECT_EQ(popup().BestScore2[4]->image->color.a, 0);
    EXPECT_EQ(popup().BestScore3[4]->image->color.a, 0);
    EXPECT_EQ(Shown(popup().TimeScore2, 2), "0115");
}

// An improving win has moved the map on by one; retry steps back so the same level is dealt
// again. A slower win moved nothing, and retry leaves the level alone.
TEST_F(PopupTest, RetryReplaysTheLevelJustWon) {
    Play(Mode::Arcade, 3);
    app::SceneManager& m = manager();
    m.CurrentMapData = m.GetMapData(3);
    m.CurrentMapData->Score = 100;
    m.CurrentMapData->Star = 3;
    hud().IsSave = true;
    m.SavePoint();
    ASSERT_EQ(m.CurrentLevel, 4);
    popup().ShowPopup(100, true, "");
    popup().OnButtonRetryClick();
    EXPECT_FALSE(popup().IsShown());
    EXPECT_FALSE(hud().IsSave);
    EXPECT_EQ(m.CurrentLevel, 3);
    EXPECT_EQ(m.CurrentMapData->Level, 4);
    EXPECT_EQ(m.CurrentMapData->Score, 100);
    EXPECT_TRUE(table().isShowAnimation);

    hud().NewGame();
    tp.step(kDealDone);
    popup().ShowPopup(200, true, "");
    popup().OnButtonRetryClick();
    EXPECT_EQ(m.CurrentLevel, 3);
}

// Portrait 1.3; landscape 1 on the longest screens; never more than the screen holds.
TEST_F(PopupTest, SizeRuleFollowsTheScreen) {
    Play(Mode::Classis);
    popup().ShowPopup(75, true, "");
    EXPECT_FLOAT_EQ(popup().Panel->localScale.x, 1.3f);
    Rotate(1920, 1080);
    tp.platform.canvas.layout();
    const plat::Rect top = tp.platform.canvas.screenRect(*popup().Panel->find("Ribbon"));
    const plat::Rect bottom = tp.platform.canvas.screenRect(*popup().Retry->parent());
    EXPECT_GE(top.y, 0) << "fits after the turn";
    EXPECT_LE(bottom.y + bottom.h, 1080);
    Rotate(2160, 1080);
    EXPECT_FLOAT_EQ(popup().Panel->localScale.x, 1.0f);
    popup().HidePopup();
    Rotate(1080, 1920);
    EXPECT_FLOAT_EQ(popup().Panel->localScale.x, 1.0f) << "a hidden popup keeps its size";
}

// Continue on the lost panel, or its close cross: the game goes on, with the clock still stopped
// (closed, the board would otherwise stay blocked under hint and undo buttons that look live).
class LostPanelTest : public PopupTest, public testing::WithParamInterface<const char*> {};

TEST_P(LostPanelTest, ResumesALostGame) {
    Play(Mode::Classis);
    hud().ShowLose();
    ASSERT_TRUE(hud().IsLoseShown());
    plat::Canvas& canvas = tp.platform.canvas;
    canvas.layout();
    plat::UINode* control = canvas.findOperation(GetParam());
    ASSERT_NE(control, nullptr);
    const plat::Vec2 at = canvas.screenCenter(*control);
    tp.tap(at.x, at.y);
    EXPECT_FALSE(hud().IsLoseShown());
    EXPECT_FALSE(hud().ClockRunning());
    EXPECT_TRUE(stock().IsDrawEnabled());
    EXPECT_TRUE(hud().m_Hint->button->interactable);
    EXPECT_TRUE(hud().m_Undo->button->interactable);
    for (int v : compute().Collums[6]) EXPECT_TRUE(card(v).Interactable()) << v;
}

INSTANTIATE_TEST_SUITE_P(Controls, LostPanelTest, testing::Values("onButtonContinueClick", "HideLosePopUp"));

}  // namespace
}  // namespace board_test
