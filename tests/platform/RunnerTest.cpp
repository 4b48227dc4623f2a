/*
 * Drives the frame loop against a fake backend whose clock moves only when it is polled, so that
 * the order of work, the sleeping and the drawing can be checked without a window. The fixture's
 * Runner builds a Probe as its scene, and each test puts its own code into the Probe's onUpdate.
 * Some tests inject events and call step for one frame at a time; others call runWindowed, which
 * returns once something asks to quit, and then read the recorded waits and drawn frames.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/FakeBackend.h"
#include "platform/Platform.h"
#include "platform/Runner.h"

using namespace plat;

namespace {

constexpr float kFrame = 1.0f / 60;

// A scene that lets each test say what happens in its frames.
struct Probe : FrameClient {
    // The counters belong to the fixture, not to the Probe, so they can still be read after a
    // reload has destroyed it.
    explicit Probe(Platform& p, int& built, int& destroyed) : platform(p), destroyed_(destroyed) { ++built; }
    ~Probe() override { ++destroyed_; }
    void update(float dt) override {
        ++updates;
        if (onUpdate) onUpdate(*this, dt);
    }
    void screenSizeChanged(int w, int h) override { sizes.push_back({w, h}); }
    // Writes a preference on purpose: a commit made before this call would leave the store dirty,
    // which the quit test looks for.
    void leaving() override { platform.prefs.SetInt("LEAVINGS", ++leavings); }
    Platform& platform;
    std::function<void(Probe&, float)> onUpdate;
    std::vector<std::pair<int, int>> sizes;
    int updates = 0;
    int leavings = 0;

private:
    int& destroyed_;
};

// Pretends to sleep: the clock moves on by the wait asked for, and by a frame at least.
struct SleepingBackend : FakeBackend {
    void pollEvents(std::vector<InputEvent>& out, double timeout) override {
        FakeBackend::pollEvents(out, timeout);
        // A timeout of 0, or a negative one that means no limit, still moves the clock by a frame.
        // Otherwise time would stand still and a loop waiting for a timer would never end.
        now += timeout > 0 ? timeout : kFrame;
    }
    bool vsync() const override { return true; }
};

class RunnerTest : public ::testing::Test {
protected:
    RunnerTest()
        : platform(backend, std::make_unique<MemoryPrefStore>(), "assets"),
          runner(platform, [this](Platform& p) { return std::make_unique<Probe>(p, built, destroyed); }) {}
    // Looked up on each call, because a reload replaces the scene and a kept reference would point
    // to the destroyed one. The cast holds because the factory above builds nothing but Probes.
    Probe& probe() { return *static_cast<Probe*>(runner.client()); }
    MemoryPrefStore& prefs() { return static_cast<MemoryPrefStore&>(platform.prefs); }
    static InputEvent event(InputEvent::Type type) {
        InputEvent e;
        e.type = type;
        return e;
    }

    // The order of these members matters. The platform refers to the backend and the runner to the
    // platform, and they are destroyed in reverse; the Probe still counts in destroyed while it
    // goes, so the counters come before the runner.
    int built = 0, destroyed = 0;
    SleepingBackend backend;
    Platform platform;
    Runner runner;
};

TEST_F(RunnerTest, AFrameRunsUpdateTimersTweensDestroysAndCommitInOrder) {
    std::vector<std::string> order;
    GameObject& doomed = platform.world.create("doomed");
    platform.clock.after(0, [&] { order.push_back("timer"); });
    platform.tweens.delayedCall(0, [&] {
        // The object was destroyed in the update of this same frame but is still in the world
        // here: removal waits until timers and tweens have run.
        order.push_back(std::string("tween, doomed still there: ") +
                        (platform.world.root().children().empty() ? "no" : "yes"));
        // Set in the last callback of the frame, so the single commit counted below must come
        // after the tweens.
        platform.prefs.SetInt("k", 1);
    });
    probe().onUpdate = [&](Probe& p, float) {
        order.push_back(std::string("update, back key: ") +
                        (platform.keys.wentDown(Key::Back) ? "down" : "up"));
        if (p.updates == 1) platform.world.destroy(doomed);
    };
    InputEvent back = event(InputEvent::Type::KeyDown);
    back.key = Key::Back;
    runner.inject(back);
    runner.step();
    EXPECT_EQ(order, (std::vector<std::string>{"update, back key: down", "timer",
                                               "tween, doomed still there: yes"}));
    EXPECT_TRUE(platform.world.root().children().empty());
    EXPECT_EQ(prefs().commits, 1);
    EXPECT_FALSE(platform.prefs.dirty());
    runner.step();
    EXPECT_EQ(order.back(), "update, back key: up");  // a key is down for one frame only
    EXPECT_EQ(prefs().commits, 1);                    // no change, no write
    EXPECT_EQ(runner.framesDrawn(), 0);               // headless frames draw nothing
}

TEST_F(RunnerTest, AResizeReachesTheCameraCanvasAndScene) {
    InputEvent resize = event(InputEvent::Type::Resize);
    resize.width = 1920;
    resize.height = 1080;
    runner.inject(resize);
    runner.step();
    EXPECT_EQ(platform.camera.screenWidth, 1920);
    EXPECT_EQ(platform.camera.screenHeight, 1080);
    EXPECT_TRUE(platform.landscape());
    platform.canvas.setReferenceResolution({1280, 800});
    // The height decides the scale: 1080 / 800 = 1.35, and 1920 / 1.35 = 1422.22. Fitting the
    // width would have given 1280.
    EXPECT_NEAR(platform.canvas.size().x, 1422.22f, 0.01f);
    EXPECT_EQ(probe().sizes, (std::vector<std::pair<int, int>>{{1920, 1080}}));
}

// Both first let the scene store what changes with time alone (the game clock).
TEST_F(RunnerTest, QuitAndBackgroundCommitThePreferences) {
    // Runs after the event has been handled, so the background frame has something new to write at
    // its end.
    probe().onUpdate = [&](Probe&, float) { platform.prefs.SetInt("GAME_MODE", 1); };
    platform.prefs.SetInt("HAND_MODE", 0);
    runner.inject(event(InputEvent::Type::Background));
    runner.step();
    EXPECT_EQ(probe().leavings, 1);
    EXPECT_EQ(prefs().commits, 2);  // at the event, then the frame's own change at its end
    runner.inject(event(InputEvent::Type::Quit));
    // Set after the event was injected but before the step that handles it, so the final commit
    // has to take it along.
    platform.prefs.SetInt("LevelMax", 3);
    runner.step();
    EXPECT_TRUE(runner.quitting());
    EXPECT_EQ(probe().leavings, 2);
    EXPECT_EQ(platform.prefs.GetInt("LEAVINGS", 0), 2);
    EXPECT_FALSE(platform.prefs.dirty()) << "the scene's last writes are in the final commit";
}

TEST_F(RunnerTest, AppRequestsReachTheBackend) {
    probe().onUpdate = [&](Probe&, float) {
        platform.app.setPortraitLock(true);
        platform.app.openUrl("https://example.org/rate");
    };
    runner.step();
    EXPECT_TRUE(backend.portraitLocked);
    EXPECT_EQ(backend.urlsOpened, (std::vector<std::string>{"https://example.org/rate"}));
    // The request was handed over and taken off the list; left there, the page would open again in
    // the next frame.
    EXPECT_TRUE(platform.app.urlsOpened.empty());
}

TEST_F(RunnerTest, ReloadingTheFirstSceneStartsFromNothing) {
    int completions = 0, timers = 0, presses = 0;
    GameObject& card = platform.world.create("card");
    card.tap = TapArea{};
    // A handler of the old scene; the press proves that the card was live before the reload.
    card.tap->onPress = [&](Vec2) { ++presses; };
    platform.canvas.root().add("home");
    platform.tweens.moveX(card, 3, 1).onComplete([&] { ++completions; });
    platform.clock.repeat(0.5, 1, [&] { ++timers; });
    platform.ads->loadInterstitial();
    platform.prefs.SetString("DATA_GAME_CLASSIS", "kept");
    InputEvent down = event(InputEvent::Type::PointerDown);
    // The middle of a 1080 by 1920 screen, where an object at the world's origin appears.
    down.x = 540;
    down.y = 960;
    runner.inject(down);
    runner.step();
    ASSERT_EQ(presses, 1);
    ASSERT_TRUE(platform.pointer.pressed());

    // Only asks for the reload; the old scene is gone after the next step.
    platform.app.reloadFirstScene();
    runner.step();
    EXPECT_EQ(built, 2);
    EXPECT_EQ(destroyed, 1);
    EXPECT_TRUE(platform.world.root().children().empty());
    EXPECT_TRUE(platform.canvas.root().children().empty());
    EXPECT_EQ(platform.canvas.overlay().children().size(), 2u);  // the ad panels live on
    EXPECT_FALSE(platform.pointer.pressed());
    EXPECT_EQ(platform.tweens.running(), 0);
    // A negative time means that no timer is waiting.
    EXPECT_LT(platform.clock.nextDue(), 0);
    EXPECT_EQ(platform.prefs.GetString("DATA_GAME_CLASSIS"), "kept");
    // Gives the old tween, timer and ad load many frames in which to fire, had one of them
    // outlived the reload.
    for (int i = 0; i < 120; ++i) runner.step();
    EXPECT_EQ(completions + timers, 0);
    EXPECT_FALSE(platform.ads->interstitialLoaded());  // the old scene's load was forgotten
    platform.ads->loadInterstitial();
    for (int i = 0; i < 60; ++i) runner.step();
    EXPECT_TRUE(platform.ads->interstitialLoaded());  // and a new one works
}

TEST_F(RunnerTest, WindowedItSleepsUntilTheNextTimerAndSpinsOnlyWhileSomethingMoves) {
    // The tween lasts 0.1 seconds, about six frames of a sixtieth, and the timer is due at 2. With
    // six busy frames the one sleep is about 2 - 0.1 = 1.9 seconds, and eight frames are drawn.
    probe().onUpdate = [&](Probe& p, float) {
        if (p.updates == 1) {
            platform.tweens.moveX(platform.world.create("card"), 1, 0.1f);
            platform.clock.after(2, [&] { platform.app.quit(); });
        }
    };
    runner.runWindowed();
    // The first frame reads no events; the tween's frames wait for nothing; then one sleep up
    // to the timer.
    std::vector<double> waits = backend.waits;
    ASSERT_GE(waits.size(), 3u);
    std::size_t busy = 0;
    while (busy < waits.size() && waits[busy] == 0) ++busy;
    // A range and not an exact 6, because rounding can move the tween's end by a frame.
    EXPECT_GE(busy, 5u);
    EXPECT_LE(busy, 8u);
    EXPECT_NEAR(waits[busy], 2 - busy * kFrame, 0.02);
    EXPECT_EQ(waits.size(), busy + 1);
    EXPECT_NEAR(backend.now, 2, 0.05);
    EXPECT_EQ(runner.framesDrawn(), static_cast<long>(busy) + 2);  // first, moving frames, the timer's
}

// With nothing due the windowed game sleeps until something happens: no wake-up at all.
TEST_F(RunnerTest, WindowedNothingDueSleepsUntilAnEvent) {
    struct ClosingBackend : SleepingBackend {
        void pollEvents(std::vector<InputEvent>& out, double timeout) override {
            // A negative timeout is the request to wait without limit. The quit arrives only then,
            // so the loop ends only if the runner really asks for such a wait.
            if (timeout < 0) queue(event(InputEvent::Type::Quit));  // the window is closed at last
            SleepingBackend::pollEvents(out, timeout);
        }
    } closing;
    // The fixture's platform is tied to its own backend, so this test needs a second platform and
    // runner.
    Platform quiet(closing, std::make_unique<MemoryPrefStore>(), "assets");
    Runner idle(quiet, [this](Platform& p) { return std::make_unique<Probe>(p, built, destroyed); });
    idle.runWindowed();
    EXPECT_EQ(closing.waits, (std::vector<double>{-1}));  // the first frame shows before any wait
}

TEST_F(RunnerTest, WindowedADelayedCallIsSleptThroughLikeATimer) {
    probe().onUpdate = [&](Probe& p, float) {
        // A delayed call is kept with the tweens but moves nothing on the screen, so it must not
        // keep the loop drawing as a running tween does.
        if (p.updates == 1) platform.tweens.delayedCall(0.6f, [&] { platform.app.quit(); });
    };
    runner.runWindowed();
    EXPECT_EQ(backend.waits.size(), 1u);  // the first frame reads no events; one sleep up to the call
    EXPECT_NEAR(backend.waits.back(), 0.6, 1e-4);
    EXPECT_EQ(runner.framesDrawn(), 2);
}

TEST_F(RunnerTest, WindowedContinuousRenderingDrawsEveryFrame) {
    // Nothing moves in this scene, so without the flag the loop would sleep after its first frame.
    runner.continuousRendering = true;
    probe().onUpdate = [&](Probe& p, float) {
        if (p.updates == 30) platform.app.quit();
    };
    runner.runWindowed();
    EXPECT_EQ(runner.framesDrawn(), 30);
    for (double w : backend.waits) EXPECT_EQ(w, 0);
}

TEST_F(RunnerTest, RenderDrawsTheBoardBehindTheInterface) {
    GameObject& card = platform.world.create("card");
    card.localPosition = {1, 0, 0};
    card.localScale = {0.5f, 0.5f, 1};
    card.localRotation = 30;
    // A picture of 200 by 280 at half scale gives the 100 by 140 checked below. One world unit is
    // 100 pixels here, so x = 1 lands at 540 + 100 = 640.
    card.sprite = SpriteRenderer{Picture{4, 200, 280, "cards/face_00", 1}, Color{}, true};
    GameObject& away = platform.world.create("away");
    // Far above the view: it has a sprite but must produce no quad, which leaves two.
    away.localPosition = {0, 10000, 0};
    away.sprite = card.sprite;
    UINode& bar = platform.canvas.root().add("bar");
    bar.image = UIImage{};
    runner.render();
    ASSERT_EQ(backend.quads.size(), 2u);
    // The quads are in drawing order, so the card comes first and the bar is painted over it.
    const DrawQuad& q = backend.quads[0];
    EXPECT_EQ(q.texture, 4);
    EXPECT_FLOAT_EQ(q.dst.w, 100);
    EXPECT_FLOAT_EQ(q.dst.h, 140);
    EXPECT_FLOAT_EQ(q.dst.x + q.dst.w / 2, 640);
    EXPECT_FLOAT_EQ(q.dst.y + q.dst.h / 2, 960);
    // The sign turns because angles in the world and on the screen run in opposite directions.
    EXPECT_FLOAT_EQ(q.angle, -30);
    // The bar's image has no picture, which the backend receives as texture -1.
    EXPECT_EQ(backend.quads[1].texture, -1);
    EXPECT_EQ(runner.framesDrawn(), 1);
}

}  // namespace
