#include "platform/sdl/SdlBackend.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <string>

#ifdef __linux__
#include <unistd.h>
#endif

#include "platform/Audio.h"
#include "platform/Backdrop.h"
#include "platform/sdl/QuietStderr.h"
#include "platform/sdl/SdlAudio.h"
#include "platform/sdl/SdlText.h"

namespace plat::sdl {

namespace {

constexpr const char* kWindowTitle = "Klondike";
constexpr const char* kRegularFont = "fonts/DejaVuSans.ttf";
constexpr const char* kBoldFont = "fonts/DejaVuSans-Bold.ttf";
// Debian's copy, for a build whose assets folder lacks the fonts.
constexpr const char* kSystemFontDirectory = "/usr/share/fonts/truetype/dejavu";
// XRGB: blending onto it is SDL's fast path, and the screenshots need no alpha channel.
constexpr Uint32 kOffscreenFormat = SDL_PIXELFORMAT_RGB888;
constexpr double kMaxWaitSeconds = 3600;     // one wait never blocks longer than this
constexpr int kAsksBeforeSizedCopy = 3;      // frames drawn at one size before a copy is made at it
constexpr int kDirtyMargin = 2;              // pixels around a changed call, for filtering and rounding
constexpr std::size_t kMinSettledCalls = 8;  // a shorter shared back is not worth a texture
constexpr int kSettledAfterFrames = 2;       // software: frames running that share it, first
constexpr int kMinRefreshRate = 20;          // Hz; a display reporting less is taken to report nothing
constexpr int kFirstRenderNode = 128;        // /dev/dri/renderD128 is the first GPU's render node
constexpr int kRenderNodes = 8;

// Pictures are drawn smaller or larger than their pixels: sample them linearly, never by the
// nearest pixel (which turns fine patterns into blocks and round corners into steps).
SDL_Texture* pictureTexture(SDL_Renderer* renderer, SDL_Surface* picture) {
    SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer, picture);
    if (texture) SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
    return texture;
}

// `top` laid over `below` (both ARGB8888 of one size, straight alpha), rounded exactly: SDL's own
// blending divides by 256, which turns paper laid over paper a shade darker along an edge.
void layOver(SDL_Surface* top, SDL_Surface* below) {
    for (int y = 0; y < below->h; ++y) {
        const auto* t =
            reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(top->pixels) + y * top->pitch);
        auto* b = reinterpret_cast<Uint32*>(static_cast<Uint8*>(below->pixels) + y * below->pitch);
        for (int x = 0; x < below->w; ++x) {
            const Uint32 ta = t[x] >> 24, ba = b[x] >> 24;
            if (ta == 0) continue;
            // weights of the two colours in 255 x 255 units; their sum is the result's alpha
            const Uint32 wt = ta * 255, wb = ba * (255 - ta), sum = wt + wb;
            Uint32 out = ((sum + 127) / 255) << 24;
            for (int shift : {16, 8, 0}) {
                const Uint32 c =
                    (((t[x] >> shift) & 0xff) * wt + ((b[x] >> shift) & 0xff) * wb + sum / 2) / sum;
                out |= c << shift;
            }
            b[x] = out;
        }
    }
}

// The picture in the file, resampled to width x height unless those are 0 or its own size.
SDL_Surface* decodePicture(const std::string& path, int width, int height) {
    SDL_Surface* picture = IMG_Load(path.c_str());
    if (!picture || width <= 0 || height <= 0 || (picture->w == width && picture->h == height))
        return picture;
    const bool alpha = SDL_ISPIXELFORMAT_ALPHA(picture->format->format) || SDL_HasColorKey(picture);
    const Uint32 format = alpha ? SDL_PIXELFORMAT_ARGB8888 : SDL_PIXELFORMAT_RGB888;
    SDL_Surface* source = SDL_ConvertSurfaceFormat(picture, format, 0);
    SDL_FreeSurface(picture);
    SDL_Surface* sized = source ? SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, format) : nullptr;
    if (sized && SDL_SoftStretchLinear(source, nullptr, sized, nullptr) != 0) {
        SDL_FreeSurface(sized);
        sized = nullptr;
    }
    if (source) SDL_FreeSurface(source);
    return sized;
}

Uint8 toByte(float v) {
    return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
}

std::string fontPath(const std::string& assetsDirectory, const char* name) {
    std::filesystem::path inAssets = std::filesystem::path(assetsDirectory) / name;
    std::error_code ec;
    if (std::filesystem::exists(inAssets, ec)) return inAssets.string();
    return (std::filesystem::path(kSystemFontDirectory) / std::filesystem::path(name).filename()).string();
}

// Text and pictures work the same in both modes; only the target differs.
std::unique_ptr<SdlText> makeText(const std::string& assetsDirectory) {
    return std::make_unique<SdlText>(fontPath(assetsDirectory, kRegularFont),
                                     fontPath(assetsDirectory, kBoldFont));
}

bool truthy(const char* value) {
    return value && *value && std::string(value) != "0" && std::string(value) != "false";
}

// Whether OpenGL here would run on the processor (Mesa's llvmpipe or softpipe): told so, or no
// GPU device to open. Phones always have a GPU.
bool openGlIsSoftware() {
    const std::string video = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
    if (video == "android" || video == "uikit") return false;
    if (truthy(SDL_getenv("LIBGL_ALWAYS_SOFTWARE"))) return true;
    if (const char* gallium = SDL_getenv("GALLIUM_DRIVER")) {
        const std::string name = gallium;
        if (name == "llvmpipe" || name == "softpipe" || name == "swr") return true;
    }
#ifdef __linux__
    for (int node = kFirstRenderNode; node < kFirstRenderNode + kRenderNodes; ++node) {
        const std::string path = "/dev/dri/renderD" + std::to_string(node);
        if (access(path.c_str(), R_OK | W_OK) == 0) return false;
    }
    return true;
#else
    return false;
#endif
}

bool validSize(int width, int height) {
    return width > 0 && height > 0 && width <= SdlBackend::kMaxScreenSide &&
           height <= SdlBackend::kMaxScreenSide;
}

}  // namespace

void SdlBackend::prepareProcess() {
    // The game takes no typed text, so X's table of compose sequences, which its start reads and
    // parses a character at a time (some 10 ms of a phone-sized start), is not read. A table the
    // player names stays.
    setenv("XCOMPOSEFILE", "/dev/null", 0);
}

std::unique_ptr<SdlBackend> SdlBackend::openWindow(int width, int height, const std::string& assetsDirectory,
                                                   RendererChoice choice, std::string& error) {
    if (!validSize(width, height)) {
        error = "bad window size";
        return nullptr;
    }
    // An idle card table should not keep the screen saver away; the phone's back key is ours.
    SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");
    SDL_SetHint(SDL_HINT_ANDROID_TRAP_BACK_BUTTON, "1");
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
    bool videoUp = false;
    {
        QuietStderr quiet;
        videoUp = SDL_InitSubSystem(SDL_INIT_VIDEO) == 0;
    }
    if (!videoUp) {
        error = SDL_GetError();
        return nullptr;
    }
    // Without a display SDL falls back to an invisible window; nobody could play in it. A driver
    // asked for by name (SDL_VIDEODRIVER, for testing) is taken as it is.
    const std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
    if ((driver == "offscreen" || driver == "dummy") && !SDL_getenv("SDL_VIDEODRIVER")) {
        error = "SDL finds only its '" + driver + "' video driver, which shows nothing";
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return nullptr;
    }
    if (TTF_Init() != 0) {
        error = TTF_GetError();
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return nullptr;
    }
    std::unique_ptr<SdlBackend> b(new SdlBackend());
    b->window_ = SDL_CreateWindow(kWindowTitle, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                                  SDL_WINDOW_RESIZABLE);
    if (!b->window_) {
        error = SDL_GetError();
        return nullptr;
    }
    SDL_SetWindowMinimumSize(b->window_, kMinWindowSide, kMinWindowSide);
    bool software =
        choice == RendererChoice::Software || (choice == RendererChoice::Auto && openGlIsSoftware());
    if (!software) {
        b->renderer_ =
            SDL_CreateRenderer(b->window_, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
        if (!b->renderer_) {
            std::fprintf(stderr, "klondike: no accelerated renderer (%s); drawing in software\n",
                         SDL_GetError());
            software = true;
        }
    }
    if (software) {
        // Straight into the window's own pixels: an OpenGL framebuffer under a software renderer
        // would only add a copy, OpenGL's threads and its memory.
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
        b->renderer_ = SDL_CreateRenderer(b->window_, -1, SDL_RENDERER_SOFTWARE);
    }
    if (!b->renderer_) {
        error = SDL_GetError();
        return nullptr;
    }
    SDL_RendererInfo info{};
    SDL_GetRendererInfo(b->renderer_, &info);
    b->rendererName_ = info.name ? info.name : "?";
    // SDL's software renderer says it waits for the display but does not: the loop paces it.
    b->vsync_ = !software && (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0;
    SDL_DisplayMode mode{};
    if (SDL_GetWindowDisplayMode(b->window_, &mode) == 0 && mode.refresh_rate >= kMinRefreshRate)
        b->displayPeriod_ = 1.0 / mode.refresh_rate;
    SDL_GetRendererOutputSize(b->renderer_, &b->width_, &b->height_);
    b->keepsOwnFrame_ = software;
    b->makeFrameTexture();
    b->text_ = makeText(assetsDirectory);
    b->text_->setRenderer(b->renderer_);
    b->openAudioAside();
    return b;
}

std::unique_ptr<SdlBackend> SdlBackend::openOffscreen(int width, int height,
                                                      const std::string& assetsDirectory,
                                                      std::string& error) {
    if (!validSize(width, height)) {
        error = "bad screen size";
        return nullptr;
    }
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
    if (TTF_Init() != 0) {
        error = TTF_GetError();
        return nullptr;
    }
    std::unique_ptr<SdlBackend> b(new SdlBackend());
    b->text_ = makeText(assetsDirectory);
    b->audio_ = std::make_unique<RecordingAudioDevice>();
    if (!b->makeOffscreenTarget(width, height, error)) return nullptr;
    return b;
}

// Opening the sound device can take a tenth of a second, and failing to open one as long again:
// it is done beside the first frame, and the loop is woken when it is done.
void SdlBackend::openAudioAside() {
    std::string why;
    if (!SdlAudio::deviceMayBeThere(why)) {
        std::fprintf(stderr, "klondike: no audio device (%s); the game plays silent\n", why.c_str());
        lateAudio_.attach(nullptr);
        return;
    }
    audioEvent_ = SDL_RegisterEvents(1);
    // An SDL thread, so SDL frees what it keeps per thread.
    audioOpener_ = SDL_CreateThread(&SdlBackend::openAudio, "audio opener", this);
    if (!audioOpener_) lateAudio_.attach(SdlAudio::open());
}

int SdlBackend::openAudio(void* backend) {
    SdlBackend& b = *static_cast<SdlBackend*>(backend);
    b.openedAudio_ = SdlAudio::open();
    b.audioOpened_ = true;
    if (b.audioEvent_ != static_cast<unsigned>(-1)) {
        SDL_Event wake{};
        wake.type = b.audioEvent_;
        SDL_PushEvent(&wake);
    }
    return 0;
}

void SdlBackend::takeOpenedAudio() {
    if (!audioOpener_ || !audioOpened_) return;
    SDL_WaitThread(audioOpener_, nullptr);
    audioOpener_ = nullptr;
    lateAudio_.attach(std::move(openedAudio_));
}

SdlBackend::~SdlBackend() {
    if (audioOpener_) SDL_WaitThread(audioOpener_, nullptr);
    text_.reset();  // its textures go before the renderer
    for (Slot& slot : textures_)
        if (slot.texture) SDL_DestroyTexture(slot.texture);
    if (settled_) SDL_DestroyTexture(settled_);
    for (auto& entry : sized_)
        if (entry.second.texture) SDL_DestroyTexture(entry.second.texture);
    if (frame_) SDL_DestroyTexture(frame_);
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (offscreen_) SDL_FreeSurface(offscreen_);
    audio_.reset();
    lateAudio_.attach(nullptr);
    if (window_) {
        SDL_DestroyWindow(window_);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }
    TTF_Quit();
}

// A software renderer draws onto one surface for life, so a new size means a new surface and
// renderer, and every picture is loaded again for it.
bool SdlBackend::makeOffscreenTarget(int width, int height, std::string& error) {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, kOffscreenFormat);
    SDL_Renderer* renderer = surface ? SDL_CreateSoftwareRenderer(surface) : nullptr;
    if (!renderer) {
        error = SDL_GetError();
        if (surface) SDL_FreeSurface(surface);
        return false;
    }
    text_->setRenderer(renderer);
    for (Slot& slot : textures_) {
        if (!slot.texture) continue;
        SDL_DestroyTexture(slot.texture);
        slot.texture = nullptr;
        if (slot.fill) {
            slot.texture = madeTexture(renderer, slot);
        } else if (SDL_Surface* picture = decodePicture(slot.path, slot.width, slot.height)) {
            slot.texture = pictureTexture(renderer, picture);
            SDL_FreeSurface(picture);
        }
    }
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (offscreen_) SDL_FreeSurface(offscreen_);
    renderer_ = renderer;
    offscreen_ = surface;
    width_ = width;
    height_ = height;
    return true;
}

// Windowed frames are drawn into a texture and copied to the window, so an uncovered window is
// repainted without running the game, and a screenshot can read the finished frame.
bool SdlBackend::makeFrameTexture() {
    dropSettledBack();
    wholeFrame_ = true;  // a new size: the window's pixels are new
    if (frame_) SDL_DestroyTexture(frame_);
    frame_ = nullptr;
    // The software renderer draws into the window's own pixels, which keep the finished frame.
    if (keepsOwnFrame_) return false;
    if (!SDL_RenderTargetSupported(renderer_)) return false;
    frame_ =
        SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, width_, height_);
    return frame_ != nullptr;
}

void SdlBackend::setScreenSize(int width, int height) {
    if (!validSize(width, height)) return;
    if (window_) {
        SDL_SetWindowSize(window_, width, height);  // the size event follows
        return;
    }
    if (width == width_ && height == height_) return;
    if (portraitLocked_ && width > height) return;  // a phone locked to portrait does not turn
    std::string error;
    if (!makeOffscreenTarget(width, height, error))
        std::fprintf(stderr, "klondike: cannot resize the offscreen screen to %dx%d (%s)\n", width, height,
                     error.c_str());
}

TextureInfo SdlBackend::loadTexture(const std::string& path) {
    return keepTexture(decodePicture(path, 0, 0), path);
}

TextureInfo SdlBackend::loadLayers(const std::vector<std::string>& paths) {
    SDL_Surface* picture = nullptr;
    std::string label;
    for (const std::string& path : paths) {
        SDL_Surface* decoded = IMG_Load(path.c_str());
        SDL_Surface* layer =
            decoded ? SDL_ConvertSurfaceFormat(decoded, SDL_PIXELFORMAT_ARGB8888, 0) : nullptr;
        if (decoded) SDL_FreeSurface(decoded);
        if (!layer || (picture && (layer->w != picture->w || layer->h != picture->h))) {
            if (layer) SDL_FreeSurface(layer);
            if (picture) SDL_FreeSurface(picture);
            return {};
        }
        label += (label.empty() ? "" : " + ") + path;
        if (!picture) {
            picture = layer;
            continue;
        }
        layOver(layer, picture);
        SDL_FreeSurface(layer);
    }
    return keepTexture(picture, label);
}

TextureInfo SdlBackend::keepTexture(SDL_Surface* picture, const std::string& path) {
    if (!picture) return {};
    SDL_Texture* texture = pictureTexture(renderer_, picture);
    const bool opaque =
        !SDL_ISPIXELFORMAT_ALPHA(picture->format->format) && SDL_HasColorKey(picture) == SDL_FALSE;
    Slot slot{texture, path, {}, picture->w, picture->h, opaque};
    SDL_FreeSurface(picture);  // the texture holds the pixels from now on
    if (!texture) return {};
    textures_.push_back(slot);
    return {static_cast<int>(textures_.size()) - 1, slot.width, slot.height};
}

SDL_Texture* SdlBackend::madeTexture(SDL_Renderer* renderer, const Slot& slot) {
    std::vector<std::uint32_t> pixels;
    slot.fill(pixels);
    if (pixels.size() != static_cast<std::size_t>(slot.width) * static_cast<std::size_t>(slot.height))
        return nullptr;
    SDL_Surface* surface =
        SDL_CreateRGBSurfaceWithFormatFrom(pixels.data(), slot.width, slot.height, 32, slot.width * 4,
                                           slot.opaque ? SDL_PIXELFORMAT_RGB888 : SDL_PIXELFORMAT_ARGB8888);
    if (!surface) return nullptr;
    SDL_Texture* texture = pictureTexture(renderer, surface);
    SDL_FreeSurface(surface);
    return texture;
}

TextureInfo SdlBackend::makeTexture(const std::string& label, int width, int height, bool opaque,
                                    PixelFill fill) {
    if (!validSize(width, height) || !fill) return {};
    Slot slot{nullptr, {}, std::move(fill), width, height, opaque};
    slot.texture = madeTexture(renderer_, slot);
    if (!slot.texture) {
        std::fprintf(stderr, "klondike: cannot make picture %s (%s)\n", label.c_str(), SDL_GetError());
        return {};
    }
    textures_.push_back(std::move(slot));
    return {static_cast<int>(textures_.size()) - 1, width, height};
}

bool SdlBackend::readPixels(const std::string& path, PixelImage& out) {
    SDL_Surface* picture = IMG_Load(path.c_str());
    // SDL_image gives a PNG with alpha as these bytes already; anything else is converted.
    SDL_Surface* rgba = picture && picture->format->format != SDL_PIXELFORMAT_RGBA32
                            ? SDL_ConvertSurfaceFormat(picture, SDL_PIXELFORMAT_RGBA32, 0)
                            : picture;
    if (rgba != picture && picture) SDL_FreeSurface(picture);
    if (!rgba) return false;
    out.width = rgba->w;
    out.height = rgba->h;
    const std::size_t rowBytes = 4 * static_cast<std::size_t>(rgba->w);
    out.rgba.resize(rowBytes * static_cast<std::size_t>(rgba->h));
    SDL_LockSurface(rgba);
    for (int y = 0; y < rgba->h; ++y)
        std::memcpy(out.rgba.data() + static_cast<std::size_t>(y) * rowBytes,
                    static_cast<const Uint8*>(rgba->pixels) + static_cast<std::ptrdiff_t>(y) * rgba->pitch,
                    rowBytes);
    SDL_UnlockSurface(rgba);
    SDL_FreeSurface(rgba);
    return true;
}

void SdlBackend::unloadTexture(int id) {
    if (id < 0 || id >= static_cast<int>(textures_.size()) || !textures_[id].texture) return;
    SDL_DestroyTexture(textures_[id].texture);
    textures_[id] = Slot{};
    std::erase_if(sized_, [&](auto& entry) {
        if (entry.first.id != id) return false;
        if (entry.second.texture) SDL_DestroyTexture(entry.second.texture);
        return true;
    });
}

// The picture of texture `id` made at w x h, once it has been asked for at that size in a few
// frames running (a size that changes every frame, a card turning over, is drawn stretched).
SDL_Texture* SdlBackend::sizedCopy(int id, int w, int h) {
    if (w <= 0 || h <= 0) return nullptr;
    Sized& sized = sized_[SizedKey{id, w, h}];
    sized.lastFrame = frameCount_;
    if (sized.texture || ++sized.asked < kAsksBeforeSizedCopy) return sized.texture;
    const Slot& slot = textures_[static_cast<std::size_t>(id)];
    if (slot.fill) return nullptr;  // made at the size it is drawn at
    if (SDL_Surface* picture = decodePicture(slot.path, w, h)) {
        sized.texture = SDL_CreateTextureFromSurface(renderer_, picture);
        SDL_FreeSurface(picture);
    }
    return sized.texture;
}

// Sized copies not drawn in the last frame go when the game sleeps, like the pictures.
bool SdlBackend::dropUnusedSizedCopies() {
    const std::size_t before = sized_.size();
    std::erase_if(sized_, [&](auto& entry) {
        if (entry.second.lastFrame >= frameCount_) return false;
        if (entry.second.texture) SDL_DestroyTexture(entry.second.texture);
        return true;
    });
    return sized_.size() != before;
}

// A picture the last frame drew only through copies at its drawn sizes (a card lying on the
// table, a button) need not keep its own pixels while the game sleeps; they are read again from
// its file when it is next drawn at another size (a card turning over).
bool SdlBackend::parkCopiedPictures() {
    std::vector<bool> copied(textures_.size(), false);
    for (const auto& [key, sized] : sized_)
        if (sized.texture && sized.lastFrame >= frameCount_) copied[static_cast<std::size_t>(key.id)] = true;
    bool parked = false;
    for (std::size_t id = 0; id < textures_.size(); ++id) {
        Slot& slot = textures_[id];
        if (!copied[id] || !slot.texture || slot.fill || slot.path.empty() || slot.drawnIn >= frameCount_)
            continue;
        SDL_DestroyTexture(slot.texture);
        slot.texture = nullptr;
        slot.parked = true;
        parked = true;
    }
    return parked;
}

bool SdlBackend::unpark(Slot& slot) {
    if (slot.texture || !slot.parked) return slot.texture != nullptr;
    if (SDL_Surface* picture = decodePicture(slot.path, slot.width, slot.height)) {
        slot.texture = pictureTexture(renderer_, picture);
        SDL_FreeSurface(picture);
    }
    slot.parked = slot.texture == nullptr;  // a file gone since stays parked, drawn as nothing
    return slot.texture != nullptr;
}

bool SdlBackend::freeIdleMemory() {
    // A finger or button held down waits between the moves of a drag: the next one comes soon.
    if (!window_ || !held_.empty()) return false;
    bool freed = settled_ != nullptr;
    dropSettledBack();  // nothing moves, so the settled back is not worth its memory
    freed = dropUnusedSizedCopies() || freed;
    if (keepsOwnFrame_) freed = parkCopiedPictures() || freed;
    return freed;
}

SDL_Texture* SdlBackend::texture(int id) const {
    if (id < 0 || id >= static_cast<int>(textures_.size())) return nullptr;
    return textures_[id].texture;
}

Vec2 SdlBackend::measureText(const std::string& text, float size, bool bold) {
    return text_->measure(text, size, bold);
}

void SdlBackend::beginFrame(Color clear) {
    clear_ = clear;
    calls_.clear();
    if (window_) return;  // windowed calls are drawn at the end of the frame
    SDL_SetRenderDrawColor(renderer_, toByte(clear.r), toByte(clear.g), toByte(clear.b), 255);
    SDL_RenderClear(renderer_);
}

bool SdlBackend::DrawCall::operator==(const DrawCall& o) const {
    auto same = [](const Rect& a, const Rect& b) {
        return a.x == b.x && a.y == b.y && a.w == b.w && a.h == b.h;
    };
    auto sameColor = [](const Color& a, const Color& b) {
        return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a;
    };
    if (text != o.text) return false;
    if (text)
        return label.text == o.label.text && label.size == o.label.size && label.bold == o.label.bold &&
               sameColor(label.color, o.label.color) && same(label.box, o.label.box) &&
               label.align == o.label.align;
    return quad.texture == o.quad.texture && same(quad.src, o.quad.src) && same(quad.dst, o.quad.dst) &&
           quad.angle == o.quad.angle && sameColor(quad.tint, o.quad.tint);
}

void SdlBackend::draw(const DrawQuad& quad) {
    if (!window_) return drawNow(quad);
    DrawCall call;
    call.quad = quad;
    calls_.push_back(std::move(call));
}

void SdlBackend::draw(const DrawText& text) {
    if (!window_) return text_->draw(text);
    DrawCall call;
    call.text = true;
    call.label = text;
    calls_.push_back(std::move(call));
}

void SdlBackend::drawNow(const DrawCall& call) {
    if (call.text)
        text_->draw(call.label);
    else
        drawNow(call.quad);
}

// The calls this frame shares with the settled back, or, when it no longer matches, with the
// frame before (drawn into it now). A back worth keeping holds at least a few calls.
std::size_t SdlBackend::reuseSettledBack() {
    auto shared = [&](const std::vector<DrawCall>& before) {
        std::size_t n = 0;
        while (n < before.size() && n < calls_.size() && calls_[n] == before[n]) ++n;
        return n;
    };
    if (settled_ && !settledCalls_.empty() && shared(settledCalls_) == settledCalls_.size())
        return settledCalls_.size();
    const std::size_t stable = shared(lastCalls_);
    stableRun_ = stable < kMinSettledCalls ? 0 : stableRun_ + 1;
    // Drawing only the changed part of the window, one changed frame (a clock's tick) is cheaper
    // redrawn there than a whole settled back is made for it: that waits for a second frame.
    if (stable < kMinSettledCalls || (keepsOwnFrame_ && stableRun_ < kSettledAfterFrames)) {
        settledCalls_.clear();
        return 0;
    }
    if (!settled_)
        settled_ =
            SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, width_, height_);
    if (!settled_ || SDL_SetRenderTarget(renderer_, settled_) != 0) {
        settledCalls_.clear();
        return 0;
    }
    SDL_SetRenderDrawColor(renderer_, toByte(clear_.r), toByte(clear_.g), toByte(clear_.b), 255);
    SDL_RenderClear(renderer_);
    for (std::size_t i = 0; i < stable; ++i) drawNow(calls_[i]);
    settledCalls_.assign(calls_.begin(), calls_.begin() + static_cast<std::ptrdiff_t>(stable));
    return stable;
}

void SdlBackend::dropSettledBack() {
    if (settled_) SDL_DestroyTexture(settled_);
    settled_ = nullptr;
    settledCalls_.clear();
}

void SdlBackend::drawNow(const DrawQuad& quad) {
    if (quad.tint.a <= 0 || !(quad.dst.w > 0) || !(quad.dst.h > 0)) return;
    const SDL_FRect dst{quad.dst.x, quad.dst.y, quad.dst.w, quad.dst.h};
    const Uint8 r = toByte(quad.tint.r), g = toByte(quad.tint.g), b = toByte(quad.tint.b),
                a = toByte(quad.tint.a);
    if (quad.texture < 0) {
        if (quad.angle == 0) {
            SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
            SDL_SetRenderDrawColor(renderer_, r, g, b, a);
            SDL_RenderFillRectF(renderer_, &dst);
            return;
        }
        // A turned solid rectangle: two triangles about the centre.
        const float cx = dst.x + dst.w / 2, cy = dst.y + dst.h / 2;
        const float rad = quad.angle * static_cast<float>(M_PI) / 180.0f;
        const float c = std::cos(rad), s = std::sin(rad);
        const std::array<SDL_FPoint, 4> corners{{{-dst.w / 2, -dst.h / 2},
                                                 {dst.w / 2, -dst.h / 2},
                                                 {dst.w / 2, dst.h / 2},
                                                 {-dst.w / 2, dst.h / 2}}};
        std::array<SDL_Vertex, 4> v{};
        for (std::size_t i = 0; i < corners.size(); ++i) {
            v[i].position = {cx + corners[i].x * c - corners[i].y * s,
                             cy + corners[i].x * s + corners[i].y * c};
            v[i].color = {r, g, b, a};
        }
        const int indices[6] = {0, 1, 2, 0, 2, 3};
        SDL_RenderGeometry(renderer_, nullptr, v.data(), 4, indices, 6);
        return;
    }
    if (quad.texture >= static_cast<int>(textures_.size())) return;
    Slot& slot = textures_[quad.texture];
    if (!slot.texture && !slot.parked) return;
    // In software a picture stretched as it is copied costs several times a plain copy: one drawn
    // at the same size frame after frame (a card on the table, a dragged card) gets a copy made
    // at that size.
    SDL_Texture* tex = nullptr;
    SDL_Rect exact{};
    const bool whole = !(quad.src.w > 0 && quad.src.h > 0);
    if (whole && quad.angle == 0) {
        exact = {static_cast<int>(std::lround(dst.x)), static_cast<int>(std::lround(dst.y)),
                 static_cast<int>(std::lround(dst.w)), static_cast<int>(std::lround(dst.h))};
        if (keepsOwnFrame_ && (exact.w != slot.width || exact.h != slot.height))
            tex = sizedCopy(quad.texture, exact.w, exact.h);
    }
    if (!tex) {
        if (!unpark(slot)) return;
        tex = slot.texture;
        slot.drawnIn = frameCount_;
    }
    // Blending an opaque picture changes nothing but costs a lot in software (a full-screen table).
    SDL_SetTextureBlendMode(tex, slot.opaque && a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    SDL_SetTextureColorMod(tex, r, g, b);
    SDL_SetTextureAlphaMod(tex, a);
    SDL_Rect src{};
    const SDL_Rect* srcp = nullptr;
    if (quad.src.w > 0 && quad.src.h > 0) {
        src = {static_cast<int>(std::floor(quad.src.x)), static_cast<int>(std::floor(quad.src.y)),
               static_cast<int>(std::lround(quad.src.w)), static_cast<int>(std::lround(quad.src.h))};
        srcp = &src;
    }
    // At its own size (or its copy's) it is placed on whole pixels: a float size a hair short
    // of the texture's would be stretched.
    if (exact.w > 0 && (tex != slot.texture || (exact.w == slot.width && exact.h == slot.height)))
        SDL_RenderCopy(renderer_, tex, nullptr, &exact);
    else if (quad.angle == 0)
        SDL_RenderCopyF(renderer_, tex, srcp, &dst);
    else
        SDL_RenderCopyExF(renderer_, tex, srcp, &dst, quad.angle, nullptr, SDL_FLIP_NONE);
}

// Screen pixels a call may touch: a turned quad stays within its half-diagonal of its centre; a
// text may run wider than its box, so it is taken across the screen.
SDL_Rect SdlBackend::reach(const DrawCall& call) const {
    Rect r = call.text ? call.label.box : call.quad.dst;
    if (call.text) {
        r.x = 0;
        r.w = static_cast<float>(width_);
        r.y -= r.h / 2;
        r.h *= 2;
    } else if (call.quad.angle != 0) {
        const float half = std::sqrt(r.w * r.w + r.h * r.h) / 2;
        r = {r.x + r.w / 2 - half, r.y + r.h / 2 - half, 2 * half, 2 * half};
    }
    const int x0 = std::max(0, static_cast<int>(std::floor(r.x)) - kDirtyMargin);
    const int y0 = std::max(0, static_cast<int>(std::floor(r.y)) - kDirtyMargin);
    const int x1 = std::min(width_, static_cast<int>(std::ceil(r.x + r.w)) + kDirtyMargin);
    const int y1 = std::min(height_, static_cast<int>(std::ceil(r.y + r.h)) + kDirtyMargin);
    return {x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
}

// The part of the window this frame changes: where the calls that differ from the last frame's
// (pairwise, after the start they share) drew then and draw now.
SDL_Rect SdlBackend::changedArea() const {
    SDL_Rect area{0, 0, 0, 0};
    auto add = [&](const SDL_Rect& r) {
        if (r.w <= 0 || r.h <= 0) return;
        if (area.w <= 0) {
            area = r;
            return;
        }
        SDL_UnionRect(&area, &r, &area);
    };
    const std::size_t n = std::max(calls_.size(), lastCalls_.size());
    for (std::size_t i = 0; i < n; ++i) {
        const bool now = i < calls_.size(), before = i < lastCalls_.size();
        if (now && before && calls_[i] == lastCalls_[i]) continue;
        if (now) add(reach(calls_[i]));
        if (before) add(reach(lastCalls_[i]));
    }
    return area;
}

void SdlBackend::endFrame() {
    if (window_) {
        ++frameCount_;
        const std::size_t reused = reuseSettledBack();
        SDL_SetRenderTarget(renderer_, frame_);
        // Drawing straight into the window, whose pixels keep the last frame: only the part that
        // changes is drawn and sent to the screen.
        const bool part = keepsOwnFrame_ && !wholeFrame_;
        const SDL_Rect area = part ? changedArea() : SDL_Rect{0, 0, width_, height_};
        if (part && (area.w <= 0 || area.h <= 0)) {
            lastCalls_.swap(calls_);
        } else {
            if (part) SDL_RenderSetClipRect(renderer_, &area);
            if (reused > 0) {
                SDL_SetTextureBlendMode(settled_, SDL_BLENDMODE_NONE);
                SDL_RenderCopy(renderer_, settled_, nullptr, nullptr);
            } else {
                SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
                SDL_SetRenderDrawColor(renderer_, toByte(clear_.r), toByte(clear_.g), toByte(clear_.b), 255);
                SDL_RenderFillRect(renderer_, &area);  // a clear would ignore the clip
            }
            for (std::size_t i = reused; i < calls_.size(); ++i) drawNow(calls_[i]);
            if (part) SDL_RenderSetClipRect(renderer_, nullptr);
            lastCalls_.swap(calls_);
            if (part) {
                SDL_RenderFlush(renderer_);
                SDL_UpdateWindowSurfaceRects(window_, &area, 1);
            } else {
                presentFrame();
            }
        }
        wholeFrame_ = false;
    } else {
        SDL_RenderFlush(renderer_);
    }
    if (traceStart && !firstFrameDone_) {
        timespec cpu{};
        clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &cpu);
        std::fprintf(stderr,
                     "klondike: first frame %s at %.6f s (steady clock), renderer %s, %.1f ms of CPU\n",
                     window_ ? "presented" : "drawn", nowSeconds(), rendererName_.c_str(),
                     static_cast<double>(cpu.tv_sec) * 1e3 + static_cast<double>(cpu.tv_nsec) / 1e6);
    }
    firstFrameDone_ = true;
}

void SdlBackend::presentFrame() {
    if (frame_) {
        SDL_SetRenderTarget(renderer_, nullptr);
        SDL_RenderCopy(renderer_, frame_, nullptr, nullptr);
    }
    SDL_RenderPresent(renderer_);
}

bool SdlBackend::saveScreenshot(const std::string& pngPath) {
    if (!window_) return IMG_SavePNG(offscreen_, pngPath.c_str()) == 0;
    if (!frame_ && !keepsOwnFrame_) {
        std::fprintf(stderr, "klondike: this renderer keeps no finished frame to save\n");
        return false;
    }
    SDL_Surface* shot = SDL_CreateRGBSurfaceWithFormat(0, width_, height_, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!shot) return false;
    SDL_SetRenderTarget(renderer_, frame_);
    bool ok =
        SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_ARGB8888, shot->pixels, shot->pitch) == 0;
    SDL_SetRenderTarget(renderer_, nullptr);
    ok = ok && IMG_SavePNG(shot, pngPath.c_str()) == 0;
    SDL_FreeSurface(shot);
    return ok;
}

double SdlBackend::nowSeconds() const {
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}

void SdlBackend::pollEvents(std::vector<InputEvent>& out, double timeoutSeconds) {
    if (!window_) return;  // headless events come from the driver
    SDL_Event event;
    bool have = false;
    if (timeoutSeconds < 0) {
        have = SDL_WaitEvent(&event) != 0;
    } else if (timeoutSeconds > 0) {
        double wait = std::min(timeoutSeconds, kMaxWaitSeconds);
        have = SDL_WaitEventTimeout(&event, std::max(1, static_cast<int>(std::ceil(wait * 1000)))) != 0;
    } else {
        have = SDL_PollEvent(&event) != 0;
    }
    takeOpenedAudio();
    while (have) {
        translate(event, out);
        have = SDL_PollEvent(&event) != 0;
    }
}

Vec2 SdlBackend::windowToScreen(float x, float y) const {
    int ww = 0, wh = 0;
    SDL_GetWindowSize(window_, &ww, &wh);
    if (ww <= 0 || wh <= 0) return {x, y};
    return {x * width_ / ww, y * height_ / wh};
}

// A press held while the window loses the focus would never see its release, and the game would
// wait for that finger for ever: the release comes now, where the pointer was last.
void SdlBackend::enterBackground(bool background, std::vector<InputEvent>& out) {
    if (background == inBackground_) return;
    inBackground_ = background;
    for (InputEvent release : held_) {
        release.type = InputEvent::Type::PointerUp;
        out.push_back(release);
    }
    held_.clear();
    InputEvent e;
    e.type = background ? InputEvent::Type::Background : InputEvent::Type::Foreground;
    out.push_back(e);
}

void SdlBackend::pushPointer(const InputEvent& event, std::vector<InputEvent>& out) {
    auto same = [&](const InputEvent& h) { return h.pointer == event.pointer; };
    held_.erase(std::remove_if(held_.begin(), held_.end(), same), held_.end());
    if (event.type != InputEvent::Type::PointerUp) held_.push_back(event);
    out.push_back(event);
}

void SdlBackend::translate(const SDL_Event& event, std::vector<InputEvent>& out) {
    using Type = InputEvent::Type;
    InputEvent e;
    switch (event.type) {
        case SDL_QUIT:
        case SDL_APP_TERMINATING:
            e.type = Type::Quit;
            out.push_back(e);
            return;
        case SDL_APP_WILLENTERBACKGROUND:
            enterBackground(true, out);
            return;
        case SDL_APP_DIDENTERFOREGROUND:
            enterBackground(false, out);
            return;
        case SDL_WINDOWEVENT:
            switch (event.window.event) {
                case SDL_WINDOWEVENT_SIZE_CHANGED:
                    SDL_GetRendererOutputSize(renderer_, &width_, &height_);
                    makeFrameTexture();
                    keepPortraitShape();
                    e.type = Type::Resize;
                    e.width = width_;
                    e.height = height_;
                    out.push_back(e);
                    return;
                case SDL_WINDOWEVENT_EXPOSED:
                    presentFrame();
                    return;
                case SDL_WINDOWEVENT_FOCUS_LOST:
                case SDL_WINDOWEVENT_MINIMIZED:
                    enterBackground(true, out);
                    return;
                case SDL_WINDOWEVENT_FOCUS_GAINED:
                case SDL_WINDOWEVENT_RESTORED:
                    enterBackground(false, out);
                    return;
                default:
                    return;
            }
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            // Touches arrive as finger events; their mouse copies would press twice.
            if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT) return;
            Vec2 p = windowToScreen(static_cast<float>(event.button.x), static_cast<float>(event.button.y));
            e.type = event.type == SDL_MOUSEBUTTONDOWN ? Type::PointerDown : Type::PointerUp;
            e.x = p.x;
            e.y = p.y;
            pushPointer(e, out);
            return;
        }
        case SDL_MOUSEMOTION: {
            // Only drags matter; a mouse merely passing over the table must not wake the game.
            if (event.motion.which == SDL_TOUCH_MOUSEID || !(event.motion.state & SDL_BUTTON_LMASK)) return;
            Vec2 p = windowToScreen(static_cast<float>(event.motion.x), static_cast<float>(event.motion.y));
            e.type = Type::PointerMove;
            e.x = p.x;
            e.y = p.y;
            pushPointer(e, out);
            return;
        }
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP:
            e.type = event.type == SDL_FINGERDOWN ? Type::PointerDown
                     : event.type == SDL_FINGERUP ? Type::PointerUp
                                                  : Type::PointerMove;
            // Finger ids start above 0, which is the mouse.
            e.pointer = 1 + static_cast<int>(event.tfinger.fingerId & 0x3fffffff);
            e.x = event.tfinger.x * width_;
            e.y = event.tfinger.y * height_;
            pushPointer(e, out);
            return;
        case SDL_KEYDOWN: {
            if (event.key.repeat) return;
            e.type = Type::KeyDown;
            switch (event.key.keysym.sym) {
                case SDLK_ESCAPE:
                case SDLK_AC_BACK:
                    e.key = Key::Back;
                    break;
                case SDLK_c:
                    e.key = Key::C;
                    break;
                case SDLK_x:
                    e.key = Key::X;
                    break;
                case SDLK_z:
                    e.key = Key::Z;
                    break;
                case SDLK_LEFT:
                    e.key = Key::Left;
                    break;
                case SDLK_RIGHT:
                    e.key = Key::Right;
                    break;
                default:
                    return;
            }
            out.push_back(e);
            return;
        }
        default:
            return;
    }
}

void SdlBackend::setPortraitLock(bool locked) {
    portraitLocked_ = locked;
    if (window_) {
        keepPortraitShape();
        return;
    }
    // Headless, the lock turns a landscape screen upright at once, as a phone held sideways would;
    // the frame loop sees the new size.
    if (!locked || width_ <= height_) return;
    std::string error;
    if (!makeOffscreenTarget(height_, width_, error))
        std::fprintf(stderr, "klondike: cannot turn the offscreen screen upright (%s)\n", error.c_str());
}

// On a desktop the phone's portrait lock keeps the window taller than wide.
void SdlBackend::keepPortraitShape() {
    if (!portraitLocked_ || !window_) return;
    int w = 0, h = 0;
    SDL_GetWindowSize(window_, &w, &h);
    if (w <= h) return;
    SDL_SetWindowSize(window_, std::max(kMinWindowSide, static_cast<int>(std::lround(h * kPortraitAspect))),
                      h);
}

void SdlBackend::openUrl(const std::string& url) {
    if (!window_ || SDL_OpenURL(url.c_str()) != 0)
        std::fprintf(stderr, "klondike: open link %s\n", url.c_str());
}

}  // namespace plat::sdl
