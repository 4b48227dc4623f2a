#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "BoardFixture.h"
#include "app/DailyController.h"
#include "app/HomeController.h"
#include "app/MainSettingController.h"
#include "app/MapController.h"
#include "app/PopUpRateController.h"
#include "app/TrophyController.h"
#include "platform/Ui.h"

namespace board_test {
namespace {

// Every control the game screen and home show, at the phone sizes both ways up and in both hands, has a
// tap area of at least 48 dp each way (the short side taken as 411 dp), as the driver reports it; and
// at every size the reported area is where a press reaches the control.
struct TapCase {
    int w, h;
    int hand;           // "HAND_MODE": 0 left, 1 right
    bool phone = true;  // thumb-sized areas are asked of phones; a tablet's are only checked true
};

class TapAreas : public BoardTest, public ::testing::WithParamInterface<TapCase> {
protected:
    void ExpectThumbSized(const char* screen) {
        const TapCase c = GetParam();
        const float least = plat::kMinTapDp * static_cast<float>(std::min(c.w, c.h)) / plat::kShortSideDp;
        const nlohmann::json state = nlohmann::json::parse(scene->stateJson());
        ASSERT_FALSE(state["controls"].empty()) << screen;
        for (const auto& control : state["controls"]) {
            if (!c.phone) break;
            const std::string name = control["name"];
            // Rounded to whole pixels by the driver.
            EXPECT_GE(control["w"].get<float>(), least - 1) << screen << ": " << name;
            EXPECT_GE(control["h"].get<float>(), least - 1) << screen << ": " << name;
        }
        ExpectPressesLandWhereReported(state, screen);
    }

    // A press inside a reported area reaches its control, and one just outside does not: scripts
    // and the monkey aim by these areas.
    void ExpectPressesLandWhereReported(const nlohmann::json& state, const char* screen) {
        plat::Canvas& canvas = tp.platform.canvas;
        const TapCase c = GetParam();
        for (const auto& control : state["controls"]) {
            const std::string name = control["name"];
            const std::optional<int> n =
                control.contains("n") ? std::optional<int>(control["n"].get<int>()) : std::nullopt;
            auto reaches = [&](float x, float y) {
                const plat::UINode* hit = canvas.hitTest({x, y});
                return hit && hit->button && hit->button->operation == name && hit->button->operationArg == n;
            };
            const float x = control["x"], y = control["y"], w = control["w"], h = control["h"];
            const float midX = x + w / 2, midY = y + h / 2;
            struct Probe {
                float x, y;
                bool inside;
            };
            const Probe probes[] = {
                {midX, midY, true},          {x + 1.5f, midY, true},     {x + w - 1.5f, midY, true},
                {midX, y + 1.5f, true},      {midX, y + h - 1.5f, true}, {x - 2.5f, midY, false},
                {x + w + 2.5f, midY, false}, {midX, y - 2.5f, false},    {midX, y + h + 2.5f, false}};
            for (const Probe& p : probes) {
                if (p.x < 0 || p.y < 0 || p.x >= c.w || p.y >= c.h) continue;
                EXPECT_EQ(reaches(p.x, p.y), p.inside)
                    << screen << ": " << name << (n ? " " + std::to_string(*n) : "") << " at (" << p.x << ", "
                    << p.y << "), its area " << x << " " << y << " " << w << " x " << h;
            }
        }
    }
};

TEST_P(TapAreas, EveryControlIsBigEnoughForAThumb) {
    const TapCase c = GetParam();
    tp.platform.prefs.SetInt("HAND_MODE", c.hand);
    tp.step(kDealDone);
    Rotate(c.w, c.h);
    tp.step(0.5);
    ExpectThumbSized("the board");
    hud().ShowAutoWin();
    tp.step(0.5);
    ExpectThumbSized("the auto-complete offer");
    hud().HideAutoPopUp();
    hud().ShowLose();
    tp.step(0.5);
    ExpectThumbSized("the lost panel");
    hud().HideLosePopUp();
    hud().ShowWin();
    tp.step(1);
    EXPECT_TRUE(nlohmann::json::parse(scene->stateJson())["popup"].get<bool>());
    ExpectThumbSized("the result popup");
    hud().OnButtonBackClick();
    tp.step(1);
    ExpectThumbSized("the home screen");
}

// The app's own screens, turning with the phone so the wide sizes get their landscape layouts, and
// with every look won so the pickers show no lock.
class ScreenTapAreas : public TapAreas {
protected:
    void BeforeScene() override {
        tp.platform.prefs.SetInt("ORIENT_MODE", 0);
        tp.platform.prefs.SetInt("CB_REWARD", 31);
        tp.platform.prefs.SetInt("CF_REWARD", 15);
        tp.platform.prefs.SetInt("BG_REWARD", 21);
    }
};

TEST_P(ScreenTapAreas, EveryControlOfEveryScreenIsBigEnoughForAThumb) {
    const TapCase c = GetParam();
    tp.platform.prefs.SetInt("HAND_MODE", c.hand);
    tp.step(kDealDone);
    Rotate(c.w, c.h);
    hud().OnButtonBackClick();
    tp.step(0.5);
    app::HomeController::instance->OnButtonArcadeClick();
    tp.step(1);
    ExpectThumbSized("the map");
    app::MapController::instance->OnBackClick();
    app::HomeController::instance->ButtonDailyClick();
    tp.step(0.5);
    ExpectThumbSized("the calendar");
    app::DailyController& daily = *app::DailyController::instance;
    daily.onButtonCupClick();
    tp.step(0.5);
    ExpectThumbSized("the cup popup");
    daily.onButtonOkClick();
    daily.ShowDailyMonth("February", 12, app::DailyController::Brone, 28);
    tp.step(0.5);
    ExpectThumbSized("the month summary");
    daily.onButtonCloseCupPopUpInfo();
    daily.onButtonTrophyClick();
    tp.step(0.5);
    ExpectThumbSized("the trophy screen");
    app::TrophyController::instance->onButtonDoneClick();
    daily.onButtonCloseClick();
    app::HomeController::instance->ButtonSettingClick();
    tp.step(0.5);
    ExpectThumbSized("settings");
    app::MainSettingController& settings = *app::MainSettingController::Instance;
    for (auto open :
         {&app::MainSettingController::OnCardFaceClick, &app::MainSettingController::OnCardPackClick,
          &app::MainSettingController::OnBackGroundClick}) {
        (settings.*open)();
        tp.step(0.5);
        ExpectThumbSized("a picker");
        tp.platform.keys.press(plat::Key::Back);
        scene->update(testing_support::kFrame);
        tp.step(0.5);
    }
    settings.OnBackClick();
    app::PopUpRateController::instance->ShowPopUpRate();
    tp.step(0.5);
    ExpectThumbSized("the rate prompt");
}

INSTANTIATE_TEST_SUITE_P(PhoneSizes, ScreenTapAreas,
                         ::testing::Values(TapCase{540, 960, 1}, TapCase{960, 540, 0}, TapCase{1080, 2400, 1},
                                           TapCase{2400, 1080, 1}),
                         [](const auto& info) {
                             return std::to_string(info.param.w) + "x" + std::to_string(info.param.h) +
                                    (info.param.hand == 1 ? "_right" : "_left");
                         });

INSTANTIATE_TEST_SUITE_P(PhoneSizes, TapAreas,
                         ::testing::Values(TapCase{540, 960, 0}, TapCase{540, 960, 1}, TapCase{960, 540, 0},
                                           TapCase{960, 540, 1}, TapCase{1080, 2400, 0},
                                           TapCase{1080, 2400, 1}, TapCase{2400, 1080, 0},
                                           TapCase{2400, 1080, 1}, TapCase{1536, 2048, 1, false}),
                         [](const auto& info) {
                             return std::to_string(info.param.w) + "x" + std::to_string(info.param.h) +
                                    (info.param.hand == 1 ? "_right" : "_left");
                         });

}  // namespace
}  // namespace board_test
