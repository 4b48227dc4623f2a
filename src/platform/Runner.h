#pragma once
#include <functional>
#include <memory>
#include <vector>

#include "platform/Backend.h"
#include "platform/Math.h"

namespace plat {

class Platform;

// What the frame loop drives: the game's scene. A fresh one is built at start and on every
// "reload the first scene".
class FrameClient {
public:
    virtual ~FrameClient() = default;
    virtual void update(float dt) = 0;  // per-frame polling (back key, debug keys, ...)
    virtual void screenSizeChanged(int width, int height) = 0;
    virtual bool wantsContinuousFrames() const { return false; }  // e.g. a timer bar on screen
    // The app is about to quit or go to the background: the last chance to store what changes
    // with time alone (the game clock) before the final commit.
    virtual void leaving() {}
};

class GameObject;

// The frame loop. One frame:
//   events -> pointer routing, keys, size changes, quit/background
//   client.update(dt) -> clock timers -> tweens -> end-of-frame destroys
//   -> app requests (reload, portrait lock, links) -> prefs commit (when anything changed)
//   -> canvas layout -> drawing (when needed)
// Windowed, it draws at the display rate while anything moves and otherwise sleeps in pollEvents
// until an event comes or the next timer is due; without vsync it paces itself to ~60 fps.
// Headless, step() runs one fixed 1/60 s frame and draws nothing unless a screenshot asks for it.
class Runner {
public:
    using ClientFactory = std::function<std::unique_ptr<FrameClient>(Platform&)>;
    Runner(Platform& platform, ClientFactory factory);
    ~Runner();

    void runWindowed();                    // until quit
    void step(float dt = 1.0f / 60.0f);    // one frame (headless and tests)
    void inject(const InputEvent& event);  // queued for the next frame (driver, tests)
    void render();                         // draws the current state now
    bool quitting() const;
    void shutdown();                                 // the quit path: final commit
    FrameClient* client() { return client_.get(); }  // nullptr when building the scene failed
    long framesDrawn() const { return framesDrawn_; }
    bool continuousRendering = false;  // the comparison build for the idle benchmark
    Color clearColor{0, 0, 0, 1};      // behind the board

private:
    // Returns whether the frame changed anything that shows (so the windowed loop draws it).
    bool frame(float dt, const std::vector<InputEvent>& events);
    void handle(const InputEvent& event);
    void carryOutRequests();
    void reload();
    bool moving() const;  // something animates: frames follow the display
    Platform& platform_;
    ClientFactory factory_;
    std::unique_ptr<FrameClient> client_;
    std::vector<InputEvent> injected_;
    std::vector<InputEvent> events_;  // reused every frame
    std::vector<const GameObject*> sprites_;
    long framesDrawn_ = 0;
    bool shutDown_ = false;
};

}  // namespace plat
