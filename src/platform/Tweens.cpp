/*
 * Runs timed changes of game objects, interface nodes and plain values, plus delayed calls.
 * Starting one takes a record from a pool, gives it a fresh id and appends it to the active list;
 * the returned handle acts on the record only while that id still matches. An update spends its
 * time step on the delay first, reads the start value when movement begins, then eases towards the
 * end value or finishes and runs the callbacks. Killing marks a record dead; dead records leave
 * the active list at the end of the outermost update, or in a reset outside one.
 */
#include "platform/Tweens.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/GameObject.h"
#include "platform/Guard.h"
#include "platform/Ui.h"

namespace plat {

// Both ends are returned directly because the formulas need not land on them: OutElastic at t = 1
// would give 1 + 2^-10 * sin(1110 degrees), about 1.0005. Between the ends the result may leave
// 0..1.
float evaluateEase(Ease ease, float t) {
    if (t <= 0) return 0;
    if (t >= 1) return 1;
    constexpr float pi = std::numbers::pi_v<float>;
    constexpr float back = 1.70158f;  // the usual overshoot of the back curves
    constexpr float backInOut = back * 1.525f;
    switch (ease) {
        case Ease::Linear:
            return t;
        case Ease::InQuad:
            return t * t;
        case Ease::OutQuad:
            return t * (2 - t);
        // The InOut curves join two halves at t = 0.5, where both formulas give 0.5, so there is
        // no jump in the middle.
        case Ease::InOutQuad:
            return t < 0.5f ? 2 * t * t : 1 - std::pow(-2 * t + 2, 2.0f) / 2;
        case Ease::InCubic:
            return t * t * t;
        case Ease::OutCubic:
            return 1 - std::pow(1 - t, 3.0f);
        case Ease::InOutCubic:
            return t < 0.5f ? 4 * t * t * t : 1 - std::pow(-2 * t + 2, 3.0f) / 2;
        case Ease::InSine:
            return 1 - std::cos(t * pi / 2);
        case Ease::OutSine:
            return std::sin(t * pi / 2);
        case Ease::InOutSine:
            return -(std::cos(pi * t) - 1) / 2;
        // Dips below 0 before it rises: at t = 0.5 it gives 2.70158 * 0.125 - 1.70158 * 0.25,
        // about -0.088, so the value first backs away from its start.
        case Ease::InBack:
            return (back + 1) * t * t * t - back * t * t;
        case Ease::OutBack: {
            float u = t - 1;
            return 1 + (back + 1) * u * u * u + back * u * u;
        }
        case Ease::InOutBack: {
            float u = 2 * t;
            if (t < 0.5f) return u * u * ((backInOut + 1) * u - backInOut) / 2;
            u -= 2;
            return (u * u * ((backInOut + 1) * u + backInOut) + 2) / 2;
        }
        // Four parabolas with n = d * d, so neighbouring arcs meet at exactly 1: the first ends
        // with n / (d * d) = 1, the second starts with n * (0.5 / d)^2 + 0.75 = 1. The added
        // constants are the low points of the later arcs, 0.75, 0.9375 and 0.984375, each bounce a
        // quarter as deep as the one before.
        case Ease::OutBounce: {
            constexpr float n = 7.5625f, d = 2.75f;
            if (t < 1 / d) return n * t * t;
            if (t < 2 / d) {
                t -= 1.5f / d;
                return n * t * t + 0.75f;
            }
            if (t < 2.5f / d) {
                t -= 2.25f / d;
                return n * t * t + 0.9375f;
            }
            t -= 2.625f / d;
            return n * t * t + 0.984375f;
        }
        case Ease::OutElastic:
            return std::pow(2.0f, -10 * t) * std::sin((10 * t - 0.75f) * (2 * pi / 3)) + 1;
    }
    // Reached only by a value that is none of the enumerators; it then moves linearly.
    return t;
}

namespace {
// Selects what capture reads and what apply writes. A new kind needs a case in both, or it would
// move from zero or not at all.
enum class Kind {
    Move,
    MoveX,
    MoveY,
    LocalMove,
    Scale,
    ScaleX,
    ScaleY,
    Rotate,
    Fade,
    UiMove,
    UiMoveX,
    UiMoveY,
    UiScale,
    UiRotate,
    UiFade,
    Value,
    Call
};

float lerp(float a, float b, float e) {
    return e >= 1 ? b : a + (b - a) * e;
}
Vec3 lerp(Vec3 a, Vec3 b, float e) {
    return {lerp(a.x, b.x, e), lerp(a.y, b.y, e), lerp(a.z, b.z, e)};
}
}  // namespace

// One pooled record, reused for many tweens over time. A handle stores the id it was given, and
// since a reused record gets a new id, an old handle no longer matches.
struct Tween::Impl {
    TweenId id = 0;
    bool alive = false;
    Kind kind = Kind::Call;
    const void* target = nullptr;  // what kill(target) matches; nullptr for values and calls
    // At most one of object and node is set, in step with kind; capture and apply dereference the
    // one that the kind implies without a null check.
    GameObject* object = nullptr;
    UINode* node = nullptr;
    std::weak_ptr<const void> life;  // the target's token; an expired one ends the tween silently
    // Kinds with a single number (one axis, rotation, alpha, value) keep it in x, except the two Y
    // moves and ScaleY, which use y.
    Vec3 from, to;
    bool started = false;  // `from` is read when the tween starts moving
    // The delay counts down to 0 before elapsed starts to grow, so elapsed never includes waiting
    // time.
    float duration = 0, elapsed = 0, delay = 0;
    Ease ease = Ease::Linear;
    std::function<void()> call;       // delayed calls
    std::function<void(float)> step;  // value tweens
    std::function<void()> onComplete;
};

// Like the other setters, does nothing once the tween has ended or its record serves another one.
// The handle's pointer itself stays valid as long as the Tweens object lives.
Tween& Tween::ease(Ease e) {
    if (impl_->alive && impl_->id == id_) impl_->ease = e;
    return *this;
}

Tween& Tween::onComplete(std::function<void()> callback) {
    if (impl_->alive && impl_->id == id_) impl_->onComplete = std::move(callback);
    return *this;
}

// Replaces the remaining delay, it does not add to it; a negative value counts as none.
Tween& Tween::delay(float seconds) {
    if (impl_->alive && impl_->id == id_) impl_->delay = std::max(0.0f, seconds);
    return *this;
}

struct Tweens::State {
    // Records are pooled and never freed while Tweens lives, so a handle can always check its id.
    std::vector<std::unique_ptr<Tween::Impl>> pool;
    // Records that compact took out of the active list, ready for start to hand out again.
    std::vector<Tween::Impl*> spare;
    std::vector<Tween::Impl*> active;  // in start order
    // Ids begin at 1, so the 0 of a blank record never belongs to a started tween.
    TweenId nextId = 1;
    // True while an update is on the stack, which keeps a nested update or a reset from compacting
    // the list under the outer loop.
    bool updating = false;

    // Takes a spare record before growing the pool and blanks it, so no callback, target or start
    // value of its former tween leaks into the new one. A negative duration becomes 0, which ends
    // the tween on the first update past its delay.
    Tween::Impl& start(Kind kind, float duration) {
        Tween::Impl* t;
        if (spare.empty()) {
            pool.push_back(std::make_unique<Tween::Impl>());
            t = pool.back().get();
        } else {
            t = spare.back();
            spare.pop_back();
        }
        *t = Tween::Impl{};
        t->id = nextId++;
        t->alive = true;
        t->kind = kind;
        t->duration = std::max(0.0f, duration);
        active.push_back(t);
        return *t;
    }

    // Reads the present value as the start. Because this waits until the delay is over, a delayed
    // tween sets out from wherever its target is by then, not from where it was when the tween was
    // created.
    static void capture(Tween::Impl& t) {
        t.started = true;
        switch (t.kind) {
            case Kind::Move:
            case Kind::MoveX:
            case Kind::MoveY:
                t.from = t.object->position();
                break;
            case Kind::LocalMove:
                t.from = t.object->localPosition;
                break;
            case Kind::Scale:
            case Kind::ScaleX:
            case Kind::ScaleY:
                t.from = t.object->localScale;
                break;
            case Kind::Rotate:
                t.from.x = t.object->localRotation;
                break;
            case Kind::Fade:
                t.from.x = t.object->sprite ? t.object->sprite->tint.a : 0;
                break;
            case Kind::UiMove:
            case Kind::UiMoveX:
            case Kind::UiMoveY:
                t.from = {t.node->anchoredPosition.x, t.node->anchoredPosition.y, 0};
                break;
            case Kind::UiScale:
                t.from = {t.node->localScale.x, t.node->localScale.y, 0};
                break;
            case Kind::UiRotate:
                t.from.x = t.node->localRotation;
                break;
            case Kind::UiFade:
                // The group takes precedence over the image, in the same order as in apply; a node
                // with neither keeps 0 and nothing is written to it.
                if (t.node->group)
                    t.from.x = t.node->group->alpha;
                else if (t.node->image)
                    t.from.x = t.node->image->color.a;
                break;
            // A value tween got its start from the caller, so it must not be overwritten here.
            case Kind::Value:
            case Kind::Call:
                break;
        }
    }

    // Writes the state for the eased progress e; with e = 1 the target gets the end value itself,
    // free of rounding.
    static void apply(Tween::Impl& t, float e) {
        switch (t.kind) {
            case Kind::Move:
                t.object->setPosition(lerp(t.from, t.to, e));
                break;
            // Reads the position anew on each step and replaces one axis, so a moveX and a moveY
            // on the same object can run together, each leaving the other's axis alone.
            case Kind::MoveX: {
                Vec3 p = t.object->position();
                p.x = lerp(t.from.x, t.to.x, e);
                t.object->setPosition(p);
                break;
            }
            case Kind::MoveY: {
                Vec3 p = t.object->position();
                p.y = lerp(t.from.y, t.to.y, e);
                t.object->setPosition(p);
                break;
            }
            case Kind::LocalMove:
                t.object->localPosition = lerp(t.from, t.to, e);
                break;
            case Kind::Scale:
                t.object->localScale = lerp(t.from, t.to, e);
                break;
            case Kind::ScaleX:
                t.object->localScale.x = lerp(t.from.x, t.to.x, e);
                break;
            case Kind::ScaleY:
                t.object->localScale.y = lerp(t.from.y, t.to.y, e);
                break;
            case Kind::Rotate:
                t.object->localRotation = lerp(t.from.x, t.to.x, e);
                break;
            case Kind::Fade:
                // The sprite is checked at every step; without one the tween still runs its time
                // and its completion.
                if (t.object->sprite) t.object->sprite->tint.a = lerp(t.from.x, t.to.x, e);
                break;
            case Kind::UiMove:
                t.node->anchoredPosition = {lerp(t.from.x, t.to.x, e), lerp(t.from.y, t.to.y, e)};
                break;
            case Kind::UiMoveX:
                t.node->anchoredPosition.x = lerp(t.from.x, t.to.x, e);
                break;
            case Kind::UiMoveY:
                t.node->anchoredPosition.y = lerp(t.from.y, t.to.y, e);
                break;
            case Kind::UiScale:
                t.node->localScale = {lerp(t.from.x, t.to.x, e), lerp(t.from.y, t.to.y, e)};
                break;
            case Kind::UiRotate:
                t.node->localRotation = lerp(t.from.x, t.to.x, e);
                break;
            case Kind::UiFade:
                if (t.node->group)
                    t.node->group->alpha = lerp(t.from.x, t.to.x, e);
                else if (t.node->image)
                    t.node->image->color.a = lerp(t.from.x, t.to.x, e);
                break;
            case Kind::Value: {
                // The step may kill its own tween; it runs from a moved-out copy.
                TweenId id = t.id;
                auto step = std::move(t.step);
                guarded("a tween step", [&] {
                    if (step) step(lerp(t.from.x, t.to.x, e));
                });
                // The step goes back only if its tween is still the live one. After a kill the
                // record has dropped its callbacks, and putting this one back would keep its
                // captures alive in a dead record.
                if (t.alive && t.id == id) t.step = std::move(step);
                break;
            }
            case Kind::Call:
                break;
        }
    }

    // Values and delayed calls have no target, and their empty token counts as expired too, so the
    // target test has to come first or they would all be dropped.
    static bool targetGone(const Tween::Impl& t) { return t.target && t.life.expired(); }

    // Releases the callbacks, and what they captured, at once. The record stays in the active list
    // until compact, so loops over that list keep their indexes.
    static void die(Tween::Impl& t) {
        t.alive = false;
        t.call = nullptr;
        t.step = nullptr;
        t.onComplete = nullptr;
    }

    // The end value first, then the callbacks (moved out: they may start or kill tweens).
    static void finish(Tween::Impl& t) {
        if (!t.started) capture(t);
        apply(t, 1);
        auto call = std::move(t.call);
        auto done = std::move(t.onComplete);
        // The record dies before its callbacks run, so within a completion isTweening no longer
        // counts this tween and a new one can be started on the same target.
        die(t);
        if (call) guarded("a delayed call", call);
        if (done) guarded("a tween completion", done);
    }

    // Binds the record to its target: the address is what kill and isTweening compare, the token
    // tells whether that address still holds the object.
    static Tween::Impl& forObject(Tween::Impl& t, GameObject& target) {
        t.target = &target;
        t.object = &target;
        t.life = target.lifeToken();
        return t;
    }

    static Tween::Impl& forNode(Tween::Impl& t, UINode& target) {
        t.target = &target;
        t.node = &target;
        t.life = target.lifeToken();
        return t;
    }

    // Keeps the live tweens in start order. It must not run inside the update loop: indexes would
    // shift, and a record still in use there could be handed out again by start.
    void compact() {
        std::erase_if(active, [this](Tween::Impl* t) {
            if (t->alive) return false;
            spare.push_back(t);
            return true;
        });
    }
};

Tweens::Tweens() : state_(std::make_unique<State>()) {}
Tweens::~Tweens() = default;

// Pairs the record with its current id, which is what lets the handle notice later reuse.
#define KLONDIKE_TWEEN_HANDLE(impl) Tween(&(impl), (impl).id)

// Only the end value is stored here and in the other target tweens; the start is captured when
// movement begins.
Tween Tweens::move(GameObject& target, Vec3 to, float duration) {
    auto& t = State::forObject(state_->start(Kind::Move, duration), target);
    t.to = to;
    return KLONDIKE_TWEEN_HANDLE(t);
}
Tween Tweens::moveX(GameObject& target, float to, float duration) {
    auto& t = State::forObject(state_->start(Kind::MoveX, duration), target);
    t.to.x = to;
    return KLONDIKE_TWEEN_HANDLE(t);
}
Tween Tweens::moveY(GameObject& target, float to, float duration) {
    auto& t = State::forObject(state_->start(Kind::MoveY, duration), target);
    t.to.y = to;
    return KLONDIKE_TWEEN_HANDLE(t);
}
Tween Tweens::localMove(GameObject& target, Vec3 to, float duration) {
    auto& t = State::forObject(state_->start(Kind::LocalMove, duration), target);
    t.to = to;
    return KLONDIKE_TWEEN_HANDLE(t);
}
Tween Tweens::scale(GameObject& target, Vec3 to, float duration) {
    auto& t = State::forObject(state_->start(Kind::Scale, duration), target);
    t.to = to;
    return KLONDIKE_TWEEN_HANDLE(t);
}
Tween Tweens::scaleX(GameObject& target, float to, float duration) {
    auto& t = State::forObject(state_->start(Kind::ScaleX, duration), target);
    t.to.x = to;
    return KLONDIKE_TWEEN_HANDLE(t);
}
Tween Tweens::scaleY(GameObject& target, float to, float duration) {
    auto& t = State::forObject(state_->start(Kind::ScaleY, duration), target);
    t.to.y = to;
    return KLONDIKE_TWEEN_HANDLE(t);
}
Tween Tweens::rotate(GameObject& target, float toDegrees, float duration) {
    auto& t = State::forObject(state_->start(Kind::Rotate, duration), target);
    t.to.x = toDegrees;
    return KLONDIKE_TWEEN_HANDLE(t);
}
Tween Tweens::fade(GameObject& target, float toAlpha, float duration) {
    auto& t = State::forObject(state_->start(Kind::Fade, duration), target);
    t.to.x = toAlpha;
    return KLONDIKE_TWEEN_HANDLE(t);
}
Tween Tweens::move(UINode& target, Vec2 toAnchored, float duration) {
    auto& t = State::forNode(state_->start(Kind::UiMove, duration), target);
    t.to = {toAnchored.x, toAnchored.y, 0};
    return KLONDIKE_TWEEN_HANDLE(t);
}
Tween Tweens::moveX(UINode& target, float to, float duration) {
    auto& t = State::forNode(state_->start(Kind::UiMoveX, duration), target);
    t.to.x = to;
    return KLONDIKE_TWEEN_HANDLE(t);
}
Tween Tweens::moveY(UINode& target, float to, float duration) {
    auto& t = State::forNode(state_->start(Kind::UiMoveY, duration), target);
    t.to.y = to;
    return KLONDIKE_TWEEN_HANDLE(t);
}
Tween Tweens::scale(UINode& target, Vec2 to, float duration) {
    auto& t = State::forNode(state_->start(Kind::UiScale, duration), target);
    t.to = {to.x, to.y, 0};
    return KLONDIKE_TWEEN_HANDLE(t);
}
Tween Tweens::rotate(UINode& target, float toDegrees, float duration) {
    auto& t = State::forNode(state_->start(Kind::UiRotate, duration), target);
    t.to.x = toDegrees;
    return KLONDIKE_TWEEN_HANDLE(t);
}
Tween Tweens::fade(UINode& target, float toAlpha, float duration) {
    auto& t = State::forNode(state_->start(Kind::UiFade, duration), target);
    t.to.x = toAlpha;
    return KLONDIKE_TWEEN_HANDLE(t);
}
// Has no target, so kill(target) cannot reach it; keep the handle's id to cancel it alone. An
// empty step is allowed and is skipped.
Tween Tweens::value(float from, float to, float duration, std::function<void(float)> step) {
    auto& t = state_->start(Kind::Value, duration);
    t.from.x = from;
    t.to.x = to;
    t.step = std::move(step);
    return KLONDIKE_TWEEN_HANDLE(t);
}
// The waiting time is kept as the duration, so the call runs when elapsed reaches it. A delay set
// on the handle comes on top: 2 seconds with a delay of 1 fires after 3.
Tween Tweens::delayedCall(float seconds, std::function<void()> callback) {
    auto& t = state_->start(Kind::Call, seconds);
    t.call = std::move(callback);
    return KLONDIKE_TWEEN_HANDLE(t);
}

#undef KLONDIKE_TWEEN_HANDLE

int Tweens::update(float dt) {
    State& s = *state_;
    bool outer = !s.updating;
    s.updating = true;
    int changed = 0;
    // An index and a fixed count are used because callbacks may append to the list, which can move
    // its storage. The records are allocated one by one, so the reference t survives that.
    const std::size_t count = s.active.size();  // tweens started from here on move next time
    for (std::size_t i = 0; i < count; ++i) {
        Tween::Impl& t = *s.active[i];
        if (!t.alive) continue;
        // Checked before any access to the target, whose memory may be gone; no completion runs in
        // this case.
        if (State::targetGone(t)) {
            State::die(t);
            continue;
        }
        // A negative dt counts as 0, so time never runs backwards.
        float step = std::max(0.0f, dt);
        if (t.delay > 0) {
            if (step < t.delay) {
                t.delay -= step;
                continue;
            }
            // Time left over from the delay goes into the movement: with a delay of 0.1 and a step
            // of 0.25, the tween is already 0.15 in on this update.
            step -= t.delay;
            t.delay = 0;
        }
        if (!t.started) State::capture(t);
        t.elapsed += step;
        // Testing for a zero duration here also keeps the division below from dividing by zero.
        if (t.duration <= 0 || t.elapsed >= t.duration) {
            State::finish(t);
            ++changed;
        } else if (t.kind != Kind::Call) {
            State::apply(t, evaluateEase(t.ease, t.elapsed / t.duration));
            ++changed;
        }
    }
    // Just the outermost update compacts, when no loop further up the stack still relies on the
    // indexes.
    if (outer) {
        s.updating = false;
        s.compact();
    }
    return changed;
}

int Tweens::kill(const void* target, bool complete) {
    // Null is the target of values and delayed calls, so without this test kill(nullptr) would end
    // all of them.
    if (!target) return 0;
    State& s = *state_;
    int killed = 0;
    const std::size_t count = s.active.size();
    for (std::size_t i = 0; i < count; ++i) {
        Tween::Impl& t = *s.active[i];
        if (!t.alive || t.target != target) continue;
        ++killed;
        // Jumping to the end writes to the target, so a tween whose target is gone is dropped
        // without its completion; it still counts as killed.
        if (complete && !State::targetGone(t))
            State::finish(t);
        else
            State::die(t);
    }
    return killed;
}

// Ids are unique, so the search stops at the first match. No completion runs; false means the
// tween had already ended.
bool Tweens::kill(TweenId id) {
    for (Tween::Impl* t : state_->active) {
        if (t->alive && t->id == id) {
            State::die(*t);
            return true;
        }
    }
    return false;
}

void Tweens::killAll() {
    for (Tween::Impl* t : state_->active) State::die(*t);
}

void Tweens::reset() {
    // Killing drops every callback; the records stay pooled so that old handles stay harmless.
    killAll();
    // Within an update the records stay listed as dead, and the outer update compacts them when
    // its loop is done.
    if (!state_->updating) state_->compact();
}

// A tween still waiting out its delay counts as well.
bool Tweens::isTweening(const void* target) const {
    if (!target) return false;
    return std::any_of(state_->active.begin(), state_->active.end(),
                       [target](const Tween::Impl* t) { return t->alive && t->target == target; });
}

double Tweens::timeToNextChange() const {
    double next = -1;
    for (const Tween::Impl* t : state_->active) {
        if (!t->alive) continue;
        double wait = t->delay;
        if (t->kind == Kind::Call) wait += std::max(0.0f, t->duration - t->elapsed);
        if (wait <= 0) return 0;
        if (next < 0 || wait < next) next = wait;
    }
    return next;
}

// Counts live records rather than the list's size, since killed ones stay in it until the next
// compact.
int Tweens::running() const {
    return static_cast<int>(std::count_if(state_->active.begin(), state_->active.end(),
                                          [](const Tween::Impl* t) { return t->alive; }));
}

}  // namespace plat
