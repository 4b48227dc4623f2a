#pragma once
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "platform/Audio.h"
#include "platform/Backend.h"

namespace plat {

// A backend without SDL for tests and benchmarks: a screen of a set size, textures that "load" by
// reading the size from a picture file's header, text measured at 0.55 x size per character, draw
// calls counted, events queued by hand, and a recording audio device.
class FakeBackend : public Backend {
public:
    explicit FakeBackend(int width = 1080, int height = 1920) : width_(width), height_(height) {}

    void queue(const InputEvent& event) { queued_.push_back(event); }

    int screenWidth() const override { return width_; }
    int screenHeight() const override { return height_; }
    // Like a phone: under the portrait lock a landscape size is refused, and locking turns a
    // landscape screen upright.
    void setScreenSize(int width, int height) override {
        if (portraitLocked && width > height) return;
        width_ = width;
        height_ = height;
    }

    TextureInfo loadTexture(const std::string& path) override;
    TextureInfo loadLayers(const std::vector<std::string>& layers) override;  // paths: "a + b"
    void unloadTexture(int id) override;
    TextureInfo makeTexture(const std::string& label, int width, int height, bool opaque,
                            PixelFill fill) override;
    bool readPixels(const std::string& path, PixelImage& out) override;
    Vec2 measureText(const std::string& text, float size, bool bold) override;

    void beginFrame(Color clear) override;
    void draw(const DrawQuad& quad) override;
    void draw(const DrawText& text) override;
    void endFrame() override { ++framesEnded; }
    bool saveScreenshot(const std::string& pngPath) override;

    void pollEvents(std::vector<InputEvent>& out, double timeoutSeconds) override;
    bool headless() const override { return true; }
    double nowSeconds() const override { return now; }

    AudioDevice& audio() override { return audioDevice; }
    void setPortraitLock(bool locked) override {
        portraitLocked = locked;
        if (locked && width_ > height_) std::swap(width_, height_);
    }
    void openUrl(const std::string& url) override { urlsOpened.push_back(url); }

    RecordingAudioDevice audioDevice;
    double now = 0;      // what nowSeconds reports; tests move it
    int quadsDrawn = 0;  // since the last beginFrame
    int textsDrawn = 0;
    int framesBegun = 0, framesEnded = 0;
    std::vector<DrawQuad> quads;           // the quads of the current frame
    std::vector<DrawText> texts;           // the texts of the current frame
    std::vector<double> waits;             // every pollEvents timeout, in order
    std::vector<std::string> screenshots;  // paths asked for
    std::vector<std::string> urlsOpened;
    int texturesLoaded = 0;               // live textures
    int texturesEverLoaded = 0;           // every load, including those unloaded since
    std::map<int, TextureInfo> textures;  // live textures by id: their pixel sizes
    std::map<int, std::string> paths;     // live textures by id: the files they came from ("made:NAME")
    bool portraitLocked = false;
    std::vector<std::string> undecodable;  // files whose header reads but whose pixels fail

private:
    int width_, height_;
    int nextTexture_ = 1;
    std::vector<InputEvent> queued_;
};

}  // namespace plat
