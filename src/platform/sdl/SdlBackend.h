#pragma once
#include <atomic>
#include <map>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "platform/Backend.h"
#include "platform/LateAudio.h"

struct SDL_Rect;
struct SDL_Renderer;
struct SDL_Thread;
struct SDL_Surface;
struct SDL_Texture;
struct SDL_Window;
union SDL_Event;

namespace plat::sdl {

class SdlAudio;
class SdlText;

// The backend on SDL2. Windowed: a resizable window with SDL's accelerated renderer where a GPU
// drives OpenGL and its software renderer where OpenGL itself runs on the processor (or as asked), mouse and
// touch as one pointer, keys, focus, and SDL_mixer sound. Offscreen (headless): a software renderer on a
// memory surface; no video subsystem and no audio device are opened, so it runs without a display.
class SdlBackend : public Backend {
public:
    // Settings of the process a window's start reads; called before any other thread starts.
    static void prepareProcess();
    // Opens the window with the renderer `choice` asks for (software when an accelerated one cannot
    // be made); nullptr with `error` set when there is no display.
    static std::unique_ptr<SdlBackend> openWindow(int width, int height, const std::string& assetsDirectory,
                                                  RendererChoice choice, std::string& error);
    // An offscreen screen of the given size; nullptr with `error` set when it cannot be made.
    static std::unique_ptr<SdlBackend> openOffscreen(int width, int height,
                                                     const std::string& assetsDirectory, std::string& error);
    ~SdlBackend() override;
    SdlBackend(const SdlBackend&) = delete;
    SdlBackend& operator=(const SdlBackend&) = delete;

    int screenWidth() const override { return width_; }
    int screenHeight() const override { return height_; }
    void setScreenSize(int width, int height) override;

    TextureInfo loadTexture(const std::string& path) override;
    TextureInfo loadLayers(const std::vector<std::string>& paths) override;
    void unloadTexture(int id) override;
    TextureInfo makeTexture(const std::string& label, int width, int height, bool opaque,
                            PixelFill fill) override;
    bool readPixels(const std::string& path, PixelImage& out) override;
    Vec2 measureText(const std::string& text, float size, bool bold) override;

    void beginFrame(Color clear) override;
    void draw(const DrawQuad& quad) override;
    void draw(const DrawText& text) override;
    void endFrame() override;
    bool saveScreenshot(const std::string& pngPath) override;

    void pollEvents(std::vector<InputEvent>& out, double timeoutSeconds) override;
    bool freeIdleMemory() override;
    bool headless() const override { return window_ == nullptr; }
    double nowSeconds() const override;

    AudioDevice& audio() override { return audio_ ? *audio_ : lateAudio_; }
    void setPortraitLock(bool locked) override;
    void openUrl(const std::string& url) override;

    // True when presenting waits for the display, so the frame loop need not pace itself.
    bool vsync() const override { return vsync_; }
    double displayPeriod() const override { return displayPeriod_; }
    const std::string& rendererName() const { return rendererName_; }  // SDL's name: "software", "opengl"
    // For benchmarks that draw straight through SDL beside the game.
    SDL_Renderer* renderer() const { return renderer_; }
    SDL_Texture* texture(int id) const;

    bool traceStart = false;  // print when the first frame is finished (for measuring start-up)

    static constexpr int kDefaultWidth = 540;  // window pixels
    static constexpr int kDefaultHeight = 960;
    static constexpr int kMinWindowSide = 240;              // the smallest window the user can drag to
    static constexpr int kMaxScreenSide = 8192;             // offscreen sizes above this are refused
    static constexpr float kPortraitAspect = 9.0f / 16.0f;  // width / height of a locked window

private:
    // A texture of the picture (which it frees), or nothing when there is none.
    TextureInfo keepTexture(SDL_Surface* picture, const std::string& path);
    // One draw call of a windowed frame, kept so the next frame can tell what it shares.
    struct DrawCall {
        bool text = false;
        DrawQuad quad;
        DrawText label;
        bool operator==(const DrawCall& other) const;
    };
    struct Slot {
        SDL_Texture* texture = nullptr;  // nullptr once unloaded
        std::string path;                // to rebuild it for a new offscreen renderer
        PixelFill fill;                  // or, for a picture the game computes, its maker
        int width = 0, height = 0;       // pixels, after any resampling
        bool opaque = false;             // no alpha channel: copied, not blended, unless faded
        bool parked = false;             // its pixels freed while only copies at drawn sizes show
        long drawnIn = -1;               // the frame it was last drawn in at its own pixels
    };

    SdlBackend() = default;
    bool makeOffscreenTarget(int width, int height, std::string& error);
    SDL_Texture* madeTexture(SDL_Renderer* renderer, const Slot& slot);
    bool makeFrameTexture();
    void presentFrame();
    void drawNow(const DrawQuad& quad);
    void drawNow(const DrawCall& call);
    std::size_t reuseSettledBack();  // how many of this frame's calls the settled back covers
    void dropSettledBack();
    SDL_Texture* sizedCopy(int id, int w, int h);
    bool dropUnusedSizedCopies();
    bool parkCopiedPictures();
    bool unpark(Slot& slot);
    SDL_Rect reach(const DrawCall& call) const;
    SDL_Rect changedArea() const;
    void translate(const SDL_Event& event, std::vector<InputEvent>& out);
    void enterBackground(bool background, std::vector<InputEvent>& out);
    void pushPointer(const InputEvent& event, std::vector<InputEvent>& out);
    void keepPortraitShape();
    void openAudioAside();
    void takeOpenedAudio();
    static int openAudio(void* backend);
    Vec2 windowToScreen(float x, float y) const;

    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    SDL_Surface* offscreen_ = nullptr;  // headless target
    SDL_Texture* frame_ = nullptr;      // windowed: the finished frame, re-shown on expose
    // Windowed: the draw calls a frame shares with the one before (the table and the cards that
    // lie still, behind a moving card) drawn once into a texture; only what follows is drawn anew.
    SDL_Texture* settled_ = nullptr;
    std::vector<DrawCall> settledCalls_;  // what `settled_` shows
    std::vector<DrawCall> calls_, lastCalls_;
    // Software: pictures made at the size they are drawn at, by texture and size.
    struct SizedKey {
        int id, w, h;
        bool operator<(const SizedKey& o) const { return std::tie(id, w, h) < std::tie(o.id, o.w, o.h); }
    };
    struct Sized {
        SDL_Texture* texture = nullptr;
        int asked = 0;       // frames it was asked for before it was made
        long lastFrame = 0;  // the frame it was last drawn in
    };
    std::map<SizedKey, Sized> sized_;
    long frameCount_ = 0;
    int stableRun_ = 0;  // frames running that shared a long start with the one before
    Color clear_;
    std::unique_ptr<SdlText> text_;
    std::unique_ptr<AudioDevice> audio_;  // headless: a recording one
    LateAudio lateAudio_;                 // windowed: the device once it has opened
    SDL_Thread* audioOpener_ = nullptr;   // opens the device while the first frame is made
    std::unique_ptr<SdlAudio> openedAudio_;
    std::atomic<bool> audioOpened_{false};
    unsigned audioEvent_ = 0;     // the SDL event that wakes the loop when the device is open
    std::vector<Slot> textures_;  // index = texture id; ids are not reused
    int width_ = 0, height_ = 0;  // screen pixels
    bool vsync_ = false;
    double displayPeriod_ = 1.0 / 60;  // seconds
    std::string rendererName_ = "software";
    bool portraitLocked_ = false;
    bool firstFrameDone_ = false;
    bool wholeFrame_ = true;        // the next frame draws and shows the whole window
    bool keepsOwnFrame_ = false;    // software: the window's pixels are the finished frame
    bool inBackground_ = false;     // focus lost or minimised
    std::vector<InputEvent> held_;  // the last event of each pointer that is down
};

}  // namespace plat::sdl
