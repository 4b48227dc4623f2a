#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <set>
#include <string>

#include "app/HomeController.h"
#include "app/LoadingController.h"
#include "app/Scene.h"
#include "board/PlayGameController.h"
#include "platform/Assets.h"
#include "platform/FakeBackend.h"
#include "platform/Platform.h"
#include "platform/Runner.h"
#include "support/TestPlatform.h"

namespace {

using plat::kMaxPictureScale;
using plat::kMinPictureScale;

// The bars are a flat colour or a plain gradient, stretched to the screen on purpose: they have no
// detail to lose.
const std::set<std::string> kPlainPlates = {"ui/bar", "ui/bar_side"};

TEST(Density, ChoiceKeepsEveryOrientationWithinBounds) {
    struct Case {
        plat::DrawScale scale;
        std::vector<int> available;
        int density;
    };
    const Case cases[] = {
        {{0.675f, 0.75f}, {1, 2}, 1},  // 540 x 960: @2x would be drawn at a third
        {{1.35f, 1.875f}, {1, 2}, 2},  // 1080 x 2400
        {{1.35f, 1.5f}, {1, 2}, 2},    // 1080 x 1920: both fit, the denser is sharper
        {{0.9f, 1.125f}, {1, 2}, 1},   // 720 x 1440: @2x would go below half in portrait
        {{3.0f, 3.0f}, {1, 2}, 2},     // beyond every file: the nearest
        {{1.0f, 1.0f}, {2}, 2},        // an override brought one density only
        {{1.0f, 1.0f}, {}, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(plat::chooseDensity(c.scale, c.available), c.density)
            << c.scale.smallest << " .. " << c.scale.largest;
}

TEST(Density, PatternLayerIsTheNearestOneToOne) {
    struct Case {
        float scale;
        std::vector<int> available;
        int density;
    };
    const Case cases[] = {
        {1.2f, {1, 2}, 1},  // 540 x 960: @2x would be decoded at four times the pixels to be halved
        {2.4f, {1, 2}, 2},  // 1080 x 1920
        {1.6f, {1, 2}, 2},  // 720 x 1280
        {0.5f, {1, 2}, 1},  // a picker's small preview
        {3.0f, {1, 2}, 2},  // beyond every file: the nearest
        {1.0f, {2}, 2},    {1.0f, {}, 0},
    };
    for (const Case& c : cases) EXPECT_EQ(plat::nearestDensity(c.scale, c.available), c.density) << c.scale;
}

TEST(Density, ScreenRangeCoversBothOrientations) {
    const plat::DrawScale s = plat::drawScaleForScreen(1080, 2400, {800, 1280});
    EXPECT_FLOAT_EQ(s.smallest, 1.35f);
    EXPECT_FLOAT_EQ(s.largest, 1.875f);
    const plat::DrawScale turned = plat::drawScaleForScreen(2400, 1080, {1280, 800});
    EXPECT_FLOAT_EQ(turned.smallest, s.smallest);
    EXPECT_FLOAT_EQ(turned.largest, s.largest);
}

// Every picture of every drawn frame, at the phone sizes both ways up, is drawn between half and
// one and a half times its own pixels: on the board, after a turn of the screen, with the lost
// panel and with the auto-complete offer.
class DrawnSizes : public ::testing::TestWithParam<std::pair<int, int>> {};

TEST_P(DrawnSizes, StayWithinTheDensityBounds) {
    const auto [w, h] = GetParam();
    plat::FakeBackend backend(w, h);
    plat::Platform platform(backend, std::make_unique<plat::MemoryPrefStore>(), KLONDIKE_ASSETS_DIR);
    platform.random.seed(testing_support::kTestSeed);
    platform.calendar.setOverride(testing_support::kTestToday);
    plat::Runner runner(platform, [](plat::Platform& p) { return std::make_unique<app::Scene>(p); });
    auto run = [&](double seconds) {
        for (int i = 0; i < static_cast<int>(seconds * 60); ++i) runner.step();
    };

    auto check = [&](const char* when, int leastPictures = 53) {
        runner.render();
        std::map<int, std::string> names = platform.assets.textureNames();
        int pictures = 0;
        for (const plat::DrawQuad& q : backend.quads) {
            if (q.texture < 0) continue;
            const plat::TextureInfo& t = backend.textures.at(q.texture);
            const float srcW = q.src.w > 0 ? q.src.w : static_cast<float>(t.width);
            const float srcH = q.src.h > 0 ? q.src.h : static_cast<float>(t.height);
            const float sx = q.dst.w / srcW, sy = q.dst.h / srcH;
            const std::string& name = names[q.texture];
            ++pictures;
            if (kPlainPlates.count(name.substr(0, name.find('@')))) continue;
            EXPECT_GE(sx, kMinPictureScale) << when << ": " << name << " " << q.dst.w << " px wide";
            EXPECT_LE(sx, kMaxPictureScale) << when << ": " << name << " " << q.dst.w << " px wide";
            EXPECT_GE(sy, kMinPictureScale) << when << ": " << name << " " << q.dst.h << " px high";
            EXPECT_LE(sy, kMaxPictureScale) << when << ": " << name << " " << q.dst.h << " px high";
        }
        EXPECT_GE(pictures, leastPictures) << when;
    };

    run(app::LoadingController::kLoadingTime + 0.1);
    check("the home screen", 10);
    app::HomeController::instance->OnButtonClassisClick();
    run(3);
    check("the dealt board");
    plat::InputEvent turn;
    turn.type = plat::InputEvent::Type::Resize;
    turn.width = h;
    turn.height = w;
    runner.inject(turn);
    run(1);
    check("after a turn of the screen");
    board::PlayGameController::GetInstance()->ShowAutoWin();
    run(1);
    check("the auto-complete offer");
    board::PlayGameController::GetInstance()->HideAutoPopUp();
    board::PlayGameController::GetInstance()->ShowLose();
    run(1);
    check("the lost panel");
}

// The first frame loads only the pictures it draws; a picture first needed later (the lost panel,
// the auto-complete offer) is loaded when its screen shows, after a turn of the screen too, and is
// drawn like any other.
TEST_P(DrawnSizes, APictureIsLoadedWhenItsScreenFirstShows) {
    const auto [w, h] = GetParam();
    plat::FakeBackend backend(w, h);
    plat::Platform platform(backend, std::make_unique<plat::MemoryPrefStore>(), KLONDIKE_ASSETS_DIR);
    platform.random.seed(testing_support::kTestSeed);
    platform.calendar.setOverride(testing_support::kTestToday);
    plat::Runner runner(platform, [](plat::Platform& p) { return std::make_unique<app::Scene>(p); });
    auto drawnNames = [&] {
        runner.render();
        std::set<std::string> drawn;
        const std::map<int, std::string> names = platform.assets.textureNames();
        for (const plat::DrawQuad& q : backend.quads)
            if (q.texture >= 0) drawn.insert(names.at(q.texture));
        return drawn;
    };
    auto loadedNames = [&] {
        std::set<std::string> loaded;
        for (const auto& entry : platform.assets.textureNames()) loaded.insert(entry.second);
        return loaded;
    };
    auto drawn = [](const std::set<std::string>& names, const std::string& wanted) {
        return std::any_of(names.begin(), names.end(),
                           [&](const std::string& n) { return n.substr(0, n.find('@')) == wanted; });
    };
    runner.step();
    const std::set<std::string> first = drawnNames();
    EXPECT_EQ(loadedNames(), first) << "the first frame loads what it draws and nothing else";
    for (const std::string& name : first) EXPECT_NE(name.rfind("popup/", 0), 0u) << name;

    for (int i = 0; i < static_cast<int>((app::LoadingController::kLoadingTime + 0.1) * 60); ++i)
        runner.step();
    EXPECT_TRUE(drawn(drawnNames(), "home/btn_classic")) << "the home screen's pictures, once it shows";
    app::HomeController::instance->OnButtonClassisClick();
    for (int i = 0; i < 3 * 60; ++i) runner.step();
    EXPECT_TRUE(drawn(drawnNames(), "cards/stock") || drawn(drawnNames(), "backs/back_00")) << "the board's";

    plat::InputEvent turn;
    turn.type = plat::InputEvent::Type::Resize;
    turn.width = h;
    turn.height = w;
    runner.inject(turn);
    runner.step();
    board::PlayGameController::GetInstance()->ShowLose();
    for (int i = 0; i < 60; ++i) runner.step();
    const std::set<std::string> lost = drawnNames();
    for (const char* wanted :
         {"popup/panel_small", "popup/icon_lose", "popup/btn_continue", "popup/btn_new_deal"})
        EXPECT_TRUE(drawn(lost, wanted)) << wanted << " is drawn once the lost panel shows";
}

// The table is made at the screen's pixels and drawn over exactly the screen, on home, on the board
// and after a turn of the screen; home's backdrop and the board's table are one picture.
TEST_P(DrawnSizes, TheTableCoversTheScreenAtItsPixels) {
    const auto [w, h] = GetParam();
    plat::FakeBackend backend(w, h);
    plat::Platform platform(backend, std::make_unique<plat::MemoryPrefStore>(), KLONDIKE_ASSETS_DIR);
    platform.prefs.SetInt("ORIENT_MODE", 0);  // the screen may turn
    plat::Runner runner(platform, [](plat::Platform& p) { return std::make_unique<app::Scene>(p); });
    auto check = [&](const char* when) {
        runner.render();
        const std::map<int, std::string> names = platform.assets.textureNames();
        int tables = 0;
        for (const plat::DrawQuad& q : backend.quads) {
            if (q.texture < 0 || names.at(q.texture) != "backgrounds/bg_00") continue;
            ++tables;
            const plat::TextureInfo& t = backend.textures.at(q.texture);
            EXPECT_EQ(t.width, backend.screenWidth()) << when;
            EXPECT_EQ(t.height, backend.screenHeight()) << when;
            EXPECT_NEAR(q.dst.x, 0, 0.5f) << when;
            EXPECT_NEAR(q.dst.y, 0, 0.5f) << when;
            EXPECT_NEAR(q.dst.w, backend.screenWidth(), 0.5f) << when;
            EXPECT_NEAR(q.dst.h, backend.screenHeight(), 0.5f) << when;
        }
        EXPECT_GE(tables, 1) << when;
        int made = 0;
        for (const auto& [id, path] : backend.paths) made += path.rfind("made:backgrounds/", 0) == 0 ? 1 : 0;
        EXPECT_EQ(made, 1) << when << ": one table in memory";
    };
    for (int i = 0; i < static_cast<int>((app::LoadingController::kLoadingTime + 0.1) * 60); ++i)
        runner.step();
    check("home");
    app::HomeController::instance->OnButtonClassisClick();
    for (int i = 0; i < 3 * 60; ++i) runner.step();
    check("the board");
    plat::InputEvent turn;
    turn.type = plat::InputEvent::Type::Resize;
    turn.width = h;
    turn.height = w;
    backend.setScreenSize(h, w);  // as a phone turns: the screen first, then the event
    runner.inject(turn);
    runner.step();
    ASSERT_EQ(backend.screenWidth(), h) << "the screen turned";
    check("after a turn of the screen");
}

INSTANTIATE_TEST_SUITE_P(PhoneSizes, DrawnSizes,
                         ::testing::Values(std::pair{540, 960}, std::pair{960, 540}, std::pair{1080, 2400},
                                           std::pair{2400, 1080}),
                         [](const auto& info) {
                             return std::to_string(info.param.first) + "x" +
                                    std::to_string(info.param.second);
                         });

}  // namespace
