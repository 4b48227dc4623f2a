#include "platform/Runner.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <initializer_list>
#include <thread>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include "platform/Guard.h"
#include "platform/Platform.h"
#include "platform/Signals.h"

namespace plat {

namespace {
// Freed pictures leave holes in the heap that the allocator keeps for itself; hand them back.
void returnFreedMemory() {
#if defined(__GLIBC__)
    malloc_trim(0);
#endif
}

constexpr double kWaitForEvent = -1;          // a poll timeout: sleep until something happens
constexpr float kPixelsPerNaturalUnit = 100;  // natural picture pixels per world unit
}  // namespace

Runner::Runner(Platform& platform, ClientFactory factory)
    : platform_(platform), factory_(std::move(factory)) {
    guarded("building the scene", [&] { client_ = factory_(platform_); });
}

Runner::~Runner() {
    client_.reset();
}

bool Runner::quitting() const {
    return platform_.app.quitRequested;
}

void Runner::shutdown() {
    if (shutDown_) return;
    shutDown_ = true;
    if (client_) guarded("leaving the app", [&] { client_->leaving(); });
    platform_.prefs.commit();
}

void Runner::inject(const InputEvent& event) {
    injected_.push_back(event);
}

void Runner::step(float dt) {
    events_.clear();
    events_.swap(injected_);
    platform_.backend.pollEvents(events_, 0);
    frame(dt, events_);
}

bool Runner::moving() const {
    return continuousRendering || platform_.tweens.timeToNextChange() == 0 ||
           (client_ && client_->wantsContinuousFrames());
}

void Runner::runWindowed() {
    Backend& backend = platform_.backend;
    double last = backend.nowSeconds();
    double lastDraw = -backend.displayPeriod();
    bool dirty = true;  // the first frame always shows
    while (!quitting()) {
        const bool animating = moving();
        double timeout = 0;
        if (!animating && !dirty) {
            // Sleep until a timer or a delayed call is due (a delayed call is a tween that waits),
            // or, with none, until something happens.
            timeout = kWaitForEvent;
            for (double due : {platform_.clock.nextDue(), platform_.tweens.timeToNextChange()})
                if (due >= 0) timeout = timeout < 0 ? due : std::min(timeout, due);
        }
        events_.clear();
        events_.swap(injected_);
        if (!events_.empty()) timeout = 0;
        // Going to sleep on a settled frame: what it does not show need not stay in memory.
        if (timeout != 0) {
            const bool pictures = platform_.assets.freeUndrawn() > 0;
            if (backend.freeIdleMemory() || pictures) returnFreedMemory();
        }
        // The first frame shows before the window's first events are read: reading them (the
        // window's mapping, its keyboard and focus) waits on the display for some milliseconds,
        // and nothing in them changes what the first frame draws.
        if (framesDrawn_ > 0) backend.pollEvents(events_, timeout);

        // Without vsync nothing else holds frames to the display's rate.
        if (!backend.vsync()) {
            double wait = lastDraw + backend.displayPeriod() - backend.nowSeconds();
            if (wait > 0 && (animating || !events_.empty())) {
                std::this_thread::sleep_for(std::chrono::duration<double>(wait));
                backend.pollEvents(events_, 0);
            }
        }

        double now = backend.nowSeconds();
        float dt = static_cast<float>(std::max(0.0, now - last));  // covers the sleep: timers lose no time
        last = now;
        bool changed = frame(dt, events_);
        if (changed || dirty || animating || moving()) {
            render();
            lastDraw = backend.nowSeconds();
        }
        dirty = false;
    }
}

bool Runner::frame(float dt, const std::vector<InputEvent>& events) {
    Platform& p = platform_;
    bool changed = !events.empty();
    p.canvas.layout();
    for (const InputEvent& event : events) handle(event);
    if (client_) guarded("the frame update", [&] { client_->update(dt); });
    if (p.clock.advance(dt) > 0) changed = true;
    if (p.tweens.update(dt) > 0) changed = true;
    p.world.flushDestroyed();
    carryOutRequests();
    p.keys.endFrame();
    p.pointer.endFrame();
    if (p.prefs.dirty()) p.prefs.commit();
    return changed;
}

void Runner::handle(const InputEvent& event) {
    Platform& p = platform_;
    using Type = InputEvent::Type;
    switch (event.type) {
        case Type::PointerDown:
        case Type::PointerMove:
        case Type::PointerUp:
            p.pointer.handle(event);
            break;
        case Type::KeyDown:
            p.keys.press(event.key);
            break;
        case Type::Resize:
            if (event.width <= 0 || event.height <= 0) break;
            p.camera.screenWidth = event.width;
            p.camera.screenHeight = event.height;
            p.canvas.setScreenSize(event.width, event.height);
            if (client_)
                guarded("a change of screen size",
                        [&] { client_->screenSizeChanged(event.width, event.height); });
            p.canvas.layout();
            break;
        case Type::Quit:
            p.app.quit();
            break;
        case Type::Background:
            if (client_) guarded("going to the background", [&] { client_->leaving(); });
            p.prefs.commit();  // the OS may end a backgrounded app without warning
            break;
        case Type::Foreground:
            break;
    }
}

void Runner::carryOutRequests() {
    AppControl& app = platform_.app;
    if (quitSignal() != 0 && !app.quitRequested) app.quit();  // SIGINT or SIGTERM: save and go
    if (app.lockChanged) {
        app.lockChanged = false;
        platform_.backend.setPortraitLock(app.portraitLocked);
        // A lock may turn the screen at once (headless); the game hears of it as of any turn.
        Backend& backend = platform_.backend;
        if (backend.screenWidth() != platform_.camera.screenWidth ||
            backend.screenHeight() != platform_.camera.screenHeight) {
            InputEvent turn;
            turn.type = InputEvent::Type::Resize;
            turn.width = backend.screenWidth();
            turn.height = backend.screenHeight();
            handle(turn);
        }
    }
    for (const std::string& url : app.urlsOpened) platform_.backend.openUrl(url);
    app.urlsOpened.clear();
    if (app.quitRequested) shutdown();
    if (app.reloadRequested) {
        app.reloadRequested = false;
        reload();
    }
}

void Runner::reload() {
    Platform& p = platform_;
    client_.reset();  // its controllers may still cancel their own tweens and timers
    p.tweens.reset();
    p.clock.cancelAll();
    p.ads->reset();
    p.pointer.cancel();
    p.world.clear();
    p.canvas.root().removeChildren();
    p.keys.endFrame();
    p.pointer.endFrame();
    p.prefs.commit();
    guarded("building the scene", [&] { client_ = factory_(p); });
}

void Runner::render() {
    Platform& p = platform_;
    Backend& backend = p.backend;
    p.assets.setFrame(framesDrawn_);
    p.canvas.layout();
    backend.beginFrame(clearColor);

    const Camera& camera = p.camera;
    const float ppu = camera.pixelsPerUnit();
    const float screenW = static_cast<float>(camera.screenWidth),
                screenH = static_cast<float>(camera.screenHeight);
    p.world.drawOrder(sprites_);
    for (const GameObject* object : sprites_) {
        const SpriteRenderer& sprite = *object->sprite;
        if (!sprite.picture.valid() || sprite.tint.a <= 0) continue;
        Vec3 scale = object->lossyScale();
        float w = sprite.picture.width / kPixelsPerNaturalUnit * std::fabs(scale.x) * ppu;
        float h = sprite.picture.height / kPixelsPerNaturalUnit * std::fabs(scale.y) * ppu;
        if (w <= 0 || h <= 0) continue;
        Vec2 centre = camera.worldToScreen(object->position().xy());
        float reach = std::max(w, h);  // a rotated quad stays within this of its centre
        if (centre.x + reach < 0 || centre.x - reach > screenW || centre.y + reach < 0 ||
            centre.y - reach > screenH)
            continue;
        DrawQuad quad;
        quad.texture =
            p.assets.forDrawing(sprite.picture, w / sprite.picture.width, h / sprite.picture.height).texture;
        if (quad.texture < 0) continue;  // its file cannot be read
        quad.dst = {centre.x - w / 2, centre.y - h / 2, w, h};
        quad.angle = -object->rotation();
        quad.tint = sprite.tint;
        backend.draw(quad);
    }
    p.canvas.draw(backend, &p.assets);
    backend.endFrame();
    ++framesDrawn_;
}

}  // namespace plat
