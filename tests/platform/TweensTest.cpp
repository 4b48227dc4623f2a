#include <gtest/gtest.h>

#include <vector>

#include "platform/Tweens.h"
#include "support/TestPlatform.h"

using namespace plat;
using testing_support::TestPlatform;

namespace {

class TweensTest : public ::testing::Test {
protected:
    TestPlatform t;
    Tweens& tweens = t.platform.tweens;
    GameObject& card = t.platform.world.create("card");
};

TEST_F(TweensTest, EndValueIsExactBeforeTheCompletionRuns) {
    card.localPosition = {0.3f, -1.7f, 0};
    Vec3 target{1.1f / 3, 2.0f / 7, -5};
    Vec3 seen;
    tweens.move(card, target, 0.083f).ease(Ease::InCubic).onComplete([&] { seen = card.position(); });
    t.step(0.05);
    EXPECT_FALSE(seen == target);
    t.step(0.05);
    EXPECT_EQ(seen, target);
    EXPECT_EQ(tweens.running(), 0);
}

TEST_F(TweensTest, EveryKindReachesItsEndValue) {
    UINode& panel = t.platform.canvas.root().add("panel");
    panel.group = PanelGroup{};
    card.sprite = SpriteRenderer{};
    float value = 0;
    tweens.moveX(card, 2, 0.1f);
    tweens.moveY(card, 3, 0.2f).ease(Ease::OutBack);
    tweens.scaleX(card, 0, 0.04f).onComplete([&] { tweens.scaleX(card, 1.25f, 0.04f); });
    tweens.rotate(card, 90, 0.1f).ease(Ease::OutElastic);
    tweens.fade(card, 0.25f, 0.1f);
    tweens.move(panel, {10, 20}, 0.1f).ease(Ease::InOutQuad);
    tweens.scale(panel, {2, 3}, 0.1f).ease(Ease::OutBounce);
    tweens.fade(panel, 0, 0.1f);
    tweens.value(5, -5, 0.1f, [&](float v) { value = v; }).ease(Ease::InOutBack);
    t.step(0.3);
    EXPECT_EQ(card.position().x, 2);
    EXPECT_EQ(card.position().y, 3);
    EXPECT_EQ(card.localScale.x, 1.25f);
    EXPECT_EQ(card.localRotation, 90);
    EXPECT_EQ(card.sprite->tint.a, 0.25f);
    EXPECT_EQ(panel.anchoredPosition, (Vec2{10, 20}));
    EXPECT_EQ(panel.localScale, (Vec2{2, 3}));
    EXPECT_EQ(panel.group->alpha, 0);
    EXPECT_EQ(value, -5);
}

TEST_F(TweensTest, EasingCurvesStartAtZeroAndEndAtOne) {
    for (int e = 0; e <= static_cast<int>(Ease::OutElastic); ++e) {
        EXPECT_EQ(evaluateEase(static_cast<Ease>(e), 0), 0) << e;
        EXPECT_EQ(evaluateEase(static_cast<Ease>(e), 1), 1) << e;
    }
    EXPECT_FLOAT_EQ(evaluateEase(Ease::InCubic, 0.5f), 0.125f);
    EXPECT_FLOAT_EQ(evaluateEase(Ease::InOutQuad, 0.25f), 0.125f);
}

TEST_F(TweensTest, DelayWaitsAndTheStartValueIsReadWhenMovingBegins) {
    tweens.moveX(card, 1, 0.1f).delay(0.2f);
    t.step(0.1);
    card.localPosition.x = 0.5f;  // moved by someone else before the tween starts
    t.step(0.15);
    EXPECT_GT(card.localPosition.x, 0.5f);
    EXPECT_LT(card.localPosition.x, 1);
    t.step(0.1);
    EXPECT_EQ(card.localPosition.x, 1);
}

TEST_F(TweensTest, KillAllAndResetRunNoCompletion) {
    for (bool reset : {false, true}) {
        int completions = 0;
        tweens.move(card, {1, 1, 1}, 0.1f).onComplete([&] { ++completions; });
        tweens.delayedCall(0.05f, [&] { ++completions; });
        t.step(0.02);
        if (reset)
            tweens.reset();
        else
            tweens.killAll();
        t.step(0.5);
        EXPECT_EQ(completions, 0);
        EXPECT_EQ(tweens.running(), 0);
        EXPECT_FALSE(tweens.isTweening(&card));
    }
}

TEST_F(TweensTest, KillOneTargetStopsOrCompletesOnlyItsTweens) {
    GameObject& other = t.platform.world.create("other");
    int completions = 0;
    tweens.moveX(card, 4, 1).onComplete([&] { ++completions; });
    tweens.scaleY(card, 2, 1).onComplete([&] { ++completions; });
    tweens.moveX(other, 4, 0.1f);
    t.step(0.05);
    float stoppedAt = card.localPosition.x;
    EXPECT_EQ(tweens.kill(&card), 2);
    t.step(0.2);
    EXPECT_EQ(card.localPosition.x, stoppedAt);
    EXPECT_EQ(completions, 0);
    EXPECT_EQ(other.localPosition.x, 4);

    tweens.moveX(card, 7, 1).onComplete([&] { ++completions; });
    EXPECT_EQ(tweens.kill(&card, /*complete=*/true), 1);
    EXPECT_EQ(card.localPosition.x, 7);
    EXPECT_EQ(completions, 1);
}

TEST_F(TweensTest, CompletionsMayStartAndKillTweens) {
    GameObject& other = t.platform.world.create("other");
    std::vector<int> order;
    TweenId doomed = tweens.moveX(other, 9, 0.5f).onComplete([&] { order.push_back(99); }).id();
    tweens.moveX(card, 1, 0.05f).onComplete([&] {
        order.push_back(1);
        tweens.kill(doomed);
        tweens.moveX(card, 2, 0.05f).onComplete([&] {
            order.push_back(2);
            tweens.killAll();  // from inside update, while other entries are still listed
            tweens.delayedCall(0, [&] { order.push_back(3); });
        });
    });
    t.step(0.5);
    EXPECT_EQ(order, (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(card.localPosition.x, 2);
    EXPECT_LT(other.localPosition.x, 9);
}

TEST_F(TweensTest, TimeToNextChangeSaysHowLongNothingMoves) {
    EXPECT_LT(tweens.timeToNextChange(), 0);
    tweens.delayedCall(2, [] {});
    tweens.moveX(card, 1, 0.5f).delay(0.75f);
    EXPECT_DOUBLE_EQ(tweens.timeToNextChange(), 0.75);
    EXPECT_EQ(tweens.update(0.5f), 0);  // only waiting: nothing moved
    EXPECT_DOUBLE_EQ(tweens.timeToNextChange(), 0.25);
    EXPECT_EQ(tweens.update(0.5f), 1);
    EXPECT_EQ(tweens.timeToNextChange(), 0);
}

TEST_F(TweensTest, ATweenStartedInACompletionFirstMovesOnTheNextUpdate) {
    tweens.delayedCall(0, [&] { tweens.moveX(card, 1, 0.1f); });
    tweens.update(0.05f);
    EXPECT_EQ(card.localPosition.x, 0);
    tweens.update(0.05f);
    EXPECT_FLOAT_EQ(card.localPosition.x, 0.5f);
}

TEST_F(TweensTest, ADestroyedTargetEndsItsTweenSilently) {
    int completions = 0;
    tweens.moveX(card, 1, 0.2f).onComplete([&] { ++completions; });
    t.platform.world.destroy(card);
    t.step(0.5);  // the first frame frees the card; the tween must not touch it afterwards
    EXPECT_EQ(completions, 0);
    EXPECT_EQ(tweens.running(), 0);
}

TEST_F(TweensTest, AValueStepMayKillItsOwnTween) {
    int steps = 0;
    TweenId id = 0;
    id = tweens
             .value(0, 1, 1,
                    [&](float) {
                        ++steps;
                        tweens.kill(id);
                    })
             .id();
    t.step(0.1);
    EXPECT_EQ(steps, 1);
}

TEST_F(TweensTest, AnOldHandleIsHarmlessAfterItsTweenEnded) {
    Tween old = tweens.moveX(card, 1, 0.01f);
    t.step(0.05);
    int completions = 0;
    Tween fresh = tweens.moveY(card, 1, 0.5f);  // reuses the pooled record
    old.onComplete([&] { ++completions; }).delay(10);
    t.step(0.6);
    EXPECT_EQ(completions, 0);
    EXPECT_EQ(card.localPosition.y, 1);
    (void)fresh;
}

}  // namespace
