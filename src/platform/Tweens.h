#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "platform/Math.h"

namespace plat {

class GameObject;
class UINode;

enum class Ease {
    Linear,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InSine,
    OutSine,
    InOutSine,
    InBack,
    OutBack,
    InOutBack,
    OutBounce,
    OutElastic
};
float evaluateEase(Ease ease, float t);  // t in 0..1, result 0 at 0 and exactly 1 at 1

using TweenId = std::uint64_t;

// A handle to a started tween; chain the setters right after starting it.
class Tween {
public:
    Tween& ease(Ease e);
    Tween& onComplete(std::function<void()> callback);
    Tween& delay(float seconds);  // waits before it starts moving
    TweenId id() const { return id_; }

private:
    friend class Tweens;
    struct Impl;
    Tween(Impl* impl, TweenId id) : impl_(impl), id_(id) {}
    Impl* impl_;
    TweenId id_;
};

// Timed changes of objects, with easing, one completion per tween, delayed calls and cancelling.
// Durations in seconds. A tween reaches its end value exactly before its completion runs.
// Completions and delayed calls run from update() and may start or kill tweens safely (a tween
// started inside a completion first moves on the next update).
class Tweens {
public:
    Tweens();
    ~Tweens();
    Tweens(const Tweens&) = delete;
    Tweens& operator=(const Tweens&) = delete;

    // Board objects (world position; localMove for the local one).
    Tween move(GameObject& target, Vec3 to, float duration);
    Tween moveX(GameObject& target, float to, float duration);
    Tween moveY(GameObject& target, float to, float duration);
    Tween localMove(GameObject& target, Vec3 to, float duration);
    Tween scale(GameObject& target, Vec3 to, float duration);
    Tween scaleX(GameObject& target, float to, float duration);
    Tween scaleY(GameObject& target, float to, float duration);
    Tween rotate(GameObject& target, float toDegrees, float duration);
    Tween fade(GameObject& target, float toAlpha, float duration);  // sprite tint alpha

    // Interface nodes.
    Tween move(UINode& target, Vec2 toAnchored, float duration);  // anchoredPosition
    Tween moveX(UINode& target, float to, float duration);
    Tween moveY(UINode& target, float to, float duration);
    Tween scale(UINode& target, Vec2 to, float duration);
    Tween rotate(UINode& target, float toDegrees, float duration);
    Tween fade(UINode& target, float toAlpha, float duration);  // group alpha, else image colour alpha

    // A value from `from` to `to`, reported every step (and exactly `to` at the end).
    Tween value(float from, float to, float duration, std::function<void(float)> step);
    // A call after `seconds`; killed by killAll and reset like any tween.
    Tween delayedCall(float seconds, std::function<void()> callback);

    // Returns how many tweens moved or ended (a delayed call that only waits does not count).
    int update(float dt);
    // Stops the tweens of one target where they are; with complete = true they jump to their end
    // and run their completions. Returns how many were killed.
    int kill(const void* target, bool complete = false);
    bool kill(TweenId id);
    void killAll();  // stops everything, no completion runs
    void reset();    // killAll and forget every pending callback (full reset)
    bool isTweening(const void* target) const;
    int running() const;  // tweens and delayed calls not yet finished
    // 0 while something moves; else seconds until the next delayed call or delayed start is due
    // (the windowed app may sleep that long), or a negative value when nothing is pending.
    double timeToNextChange() const;

private:
    struct State;
    std::unique_ptr<State> state_;
};

}  // namespace plat
