#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/Math.h"

namespace plat {

class AudioDevice;
struct PixelImage;

enum class Key { Back, C, X, Z, Left, Right };

// What the window or the headless driver hands the frame loop.
struct InputEvent {
    enum class Type { PointerDown, PointerMove, PointerUp, KeyDown, Resize, Quit, Background, Foreground };
    Type type = Type::Quit;
    int pointer = 0;            // 0 for the mouse, the finger id for touches
    float x = 0, y = 0;         // screen pixels, origin top left
    Key key = Key::Back;        // KeyDown
    int width = 0, height = 0;  // Resize: the new screen size
};

// One textured (or, with texture -1, solid) quad in screen pixels.
struct DrawQuad {
    int texture = -1;
    Rect src;         // source rectangle in texture pixels; w <= 0 means the whole texture
    Rect dst;         // destination in screen pixels, before rotation
    float angle = 0;  // degrees clockwise on screen, about the centre of dst
    Color tint;       // multiplies the texture; the colour itself for a solid quad
};

enum class TextAlign { Left, Center, Right };

// How the window draws: chosen for the machine, or named on the command line.
enum class RendererChoice {
    Auto,         // accelerated where a GPU drives OpenGL, software where OpenGL is itself software
    Software,     // SDL's software renderer on the window's own framebuffer
    Accelerated,  // SDL's accelerated renderer; software when it cannot be made
};

struct DrawText {
    std::string text;  // UTF-8
    float size = 16;   // font size in screen pixels
    bool bold = false;
    Color color;
    Rect box;  // screen pixels; the text is centred vertically in it
    TextAlign align = TextAlign::Center;
};

struct TextureInfo {
    int id = -1;                // -1 when the file could not be loaded
    int width = 0, height = 0;  // pixels
};

// The window (or offscreen surface), drawing, events and the audio device. The SDL backend and the
// test fake implement it; nothing of the game sees more than this.
class Backend {
public:
    virtual ~Backend() = default;

    virtual int screenWidth() const = 0;
    virtual int screenHeight() const = 0;
    // Headless: the next frame has this size (a rotation). Windowed: resizes the window.
    virtual void setScreenSize(int width, int height) = 0;

    // The picture in the file, at its own size.
    virtual TextureInfo loadTexture(const std::string& path) = 0;
    // The pictures in the files laid over each other, the first at the bottom, as one texture of
    // the first's size. Nothing when a file does not decode or is of another size.
    virtual TextureInfo loadLayers(const std::vector<std::string>& paths) = 0;
    virtual void unloadTexture(int id) = 0;
    // Fills width x height pixels row by row: 0x00RRGGBB when opaque, else straight 0xAARRGGBB.
    using PixelFill = std::function<void(std::vector<std::uint32_t>& pixels)>;
    // A texture of width x height pixels that `fill` makes (a picture computed by the game); the
    // backend calls it again when it needs the pixels anew. `label` names it in messages.
    virtual TextureInfo makeTexture(const std::string& label, int width, int height, bool opaque,
                                    PixelFill fill) = 0;
    // The picture in the file as premultiplied ARGB pixels; false when it cannot be read.
    virtual bool readPixels(const std::string& path, PixelImage& out) = 0;
    // Width and height in screen pixels of one line of text.
    virtual Vec2 measureText(const std::string& text, float size, bool bold) = 0;

    virtual void beginFrame(Color clear) = 0;
    virtual void draw(const DrawQuad& quad) = 0;
    virtual void draw(const DrawText& text) = 0;
    virtual void endFrame() = 0;  // presents the frame (windowed) or keeps it for a screenshot
    virtual bool saveScreenshot(const std::string& pngPath) = 0;  // the last finished frame

    // Appends what happened since the last call. Waits up to timeoutSeconds for the first event
    // (0: does not wait; below 0: waits until one comes); the windowed app sleeps here while
    // nothing moves.
    virtual void pollEvents(std::vector<InputEvent>& out, double timeoutSeconds) = 0;
    // The loop is going to sleep on a finished frame: frees what only helps while something moves.
    // True when anything was freed.
    virtual bool freeIdleMemory() { return false; }
    virtual bool headless() const = 0;
    // True when endFrame waits for the display; otherwise the frame loop paces itself.
    virtual bool vsync() const { return false; }
    // Seconds between two refreshes of the display; frames never come faster.
    virtual double displayPeriod() const { return 1.0 / 60; }
    virtual double nowSeconds() const = 0;  // monotonic wall clock

    virtual AudioDevice& audio() = 0;
    virtual void setPortraitLock(bool locked) = 0;
    virtual void openUrl(const std::string& url) = 0;
};

}  // namespace plat
