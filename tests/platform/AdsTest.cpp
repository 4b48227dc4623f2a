/*
 * Drives the offline ad provider through a test platform, with simulated time moved on by step()
 * and presses sent by tap(). The fixture's callbacks append a word to a shared log, so a test can
 * compare which notifications came, how often and in what order, next to the provider's own state.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/TestPlatform.h"

using namespace plat;
using testing_support::TestPlatform;

namespace {

class AdsTest : public ::testing::Test {
protected:
    AdsTest() {
        ads.onBannerLoaded = [this] { log.push_back("banner"); };
        ads.onInterstitialLoaded = [this] { log.push_back("loaded"); };
        ads.onInterstitialFailed = [this] { log.push_back("failed"); };
        ads.onInterstitialClosed = [this] { log.push_back("closed"); };
    }
    TestPlatform t;
    // Bound from t, so it must stay declared after it: members are initialised in declaration
    // order. The cast is unchecked and relies on the platform holding an OfflineAdProvider.
    OfflineAdProvider& ads = static_cast<OfflineAdProvider&>(*t.platform.ads);
    std::vector<std::string> log;
};

using Log = std::vector<std::string>;

TEST_F(AdsTest, AnInterstitialLoadsShowsOnceAndClosesFromItsControl) {
    ads.showInterstitial();  // not loaded: nothing
    EXPECT_FALSE(ads.interstitialShown());
    ads.loadInterstitial();
    ads.loadInterstitial();  // one load at a time
    // The two steps straddle the delay: 0.05 short of it, then 0.05 past it.
    t.step(ads.loadDelay - 0.05);
    EXPECT_FALSE(ads.interstitialLoaded());
    t.step(0.1);
    EXPECT_TRUE(ads.interstitialLoaded());
    ads.showInterstitial();
    EXPECT_TRUE(ads.interstitialShown());
    EXPECT_FALSE(ads.interstitialLoaded());

    // The panel covers the screen: a press anywhere but the close control does nothing below it.
    UINode* close = t.platform.canvas.findOperation("CloseAd");
    ASSERT_NE(close, nullptr);
    t.platform.canvas.layout();
    Vec2 c = t.platform.canvas.screenCenter(*close);
    EXPECT_GT(c.x, 900);
    EXPECT_LT(c.y, 200);
    t.tap(540, 960);
    EXPECT_TRUE(ads.interstitialShown());
    t.tap(c.x, c.y);
    EXPECT_FALSE(ads.interstitialShown());
    // The exact match also proves that the second load request added no second "loaded".
    EXPECT_EQ(log, (Log{"loaded", "closed"}));
}

TEST_F(AdsTest, TheTestSwitchMakesLoadsFail) {
    ads.failLoads = true;
    ads.loadInterstitial();
    t.step(1);
    EXPECT_FALSE(ads.interstitialLoaded());
    ads.failLoads = false;
    ads.loadInterstitial();  // a failed load may be retried
    t.step(1);
    EXPECT_EQ(log, (Log{"failed", "loaded"}));
}

TEST_F(AdsTest, TheBannerIsAStripAtTheBottom) {
    ads.showBanner();
    t.step(1);
    EXPECT_TRUE(ads.bannerShown());
    UINode* banner = t.platform.canvas.overlay().find("AdBanner");
    ASSERT_NE(banner, nullptr);
    t.platform.canvas.layout();
    Rect r = t.platform.canvas.screenRect(*banner);
    EXPECT_FLOAT_EQ(r.w, 1080);
    // y grows downwards, so top plus height equals the screen height, 1920, only when the strip
    // touches the bottom edge.
    EXPECT_FLOAT_EQ(r.y + r.h, 1920);
    ads.hideBanner();
    EXPECT_FALSE(ads.bannerShown());
    EXPECT_EQ(log, (Log{"banner"}));
}

TEST_F(AdsTest, ResetForgetsLoadsAndNotifications) {
    ads.showBanner();
    ads.loadInterstitial();
    ads.reset();
    // Gives the pending load time to finish, so the checks below would catch one that survived the
    // reset.
    t.step(1);
    EXPECT_FALSE(ads.bannerShown());
    EXPECT_FALSE(ads.interstitialLoaded());
    EXPECT_TRUE(log.empty());
    EXPECT_FALSE(ads.onInterstitialClosed);
}

}  // namespace
