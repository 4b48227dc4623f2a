/*
 * Draws and measures labels with SDL_ttf. Drawing takes a label's texture from one cache, which on
 * a miss renders it with a font from a second cache; measuring needs only the font, so it works
 * before a renderer is set. Both round sizes the same way, so a measured label and its drawn
 * texture use the same font. Each cache drops its least recently used entry when full.
 */
#include "platform/sdl/SdlText.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>

namespace plat::sdl {

namespace {

Uint8 toByte(float v) {
    // Clamps before scaling, so a component of 1.2 gives 255 rather than wrapping round; 0.5 gives
    // 128.
    return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
}

int lineCount(const std::string& text) {
    return 1 + static_cast<int>(std::count(text.begin(), text.end(), '\n'));
}

}  // namespace

std::size_t SdlText::TextKeyHash::operator()(const TextKey& k) const {
    return std::hash<std::string>()(k.text) ^ (static_cast<std::size_t>(k.pixelSize) << 3) ^
           (static_cast<std::size_t>(k.align) << 1) ^ (k.bold ? 1u : 0u);
}

SdlText::SdlText(std::string regularFontPath, std::string boldFontPath)
    : regularPath_(std::move(regularFontPath)), boldPath_(std::move(boldFontPath)) {}

SdlText::~SdlText() {
    clearTextures();
    for (auto& [key, f] : fonts_) TTF_CloseFont(f);
}

// Call it while the old renderer still exists: SDL destroys a renderer's textures along with it,
// and the cached pointers would then dangle.
void SdlText::setRenderer(SDL_Renderer* renderer) {
    clearTextures();
    renderer_ = renderer;
}

void SdlText::clearTextures() {
    for (auto& entry : lru_) SDL_DestroyTexture(entry.texture);
    lru_.clear();
    index_.clear();
}

int SdlText::pixelSize(float size) {
    if (!(size >= 1)) return 1;  // also catches NaN
    return std::min(kMaxPixelSize, static_cast<int>(std::lround(size)));
}

// The returned font stays owned by the cache and may be closed by a later call that opens another
// size, so callers use it at once and don't keep it.
TTF_Font* SdlText::font(int size, bool bold) {
    FontKey key{size, bold};
    auto found = fonts_.find(key);
    if (found != fonts_.end()) {
        fontUse_.remove(key);
        fontUse_.push_front(key);
        return found->second;
    }
    const std::string& path = bold ? boldPath_ : regularPath_;
    TTF_Font* opened = TTF_OpenFont(path.c_str(), size);
    if (!opened) {
        if (!warnedNoFont_) {
            std::fprintf(stderr, "klondike: cannot open font %s (%s); text is not drawn\n", path.c_str(),
                         TTF_GetError());
            warnedNoFont_ = true;
        }
        // A failure is not cached: the next call tries to open the file again, but the warning is
        // printed once.
        return nullptr;
    }
    if (fonts_.size() >= kMaxFonts) {
        FontKey oldest = fontUse_.back();
        fontUse_.pop_back();
        TTF_CloseFont(fonts_[oldest]);
        fonts_.erase(oldest);
    }
    fonts_[key] = opened;
    fontUse_.push_front(key);
    return opened;
}

Vec2 SdlText::measure(const std::string& text, float size, bool bold) {
    TTF_Font* f = font(pixelSize(size), bold);
    if (!f || text.empty()) return {};
    int widest = 0;
    std::size_t start = 0;
    while (start <= text.size()) {
        // With no further newline, find gives npos and min turns it into the text's end. For
        // "Ab\n" the passes see "Ab" and then an empty line, which adds height but no width.
        std::size_t end = std::min(text.find('\n', start), text.size());
        int w = 0, h = 0;
        if (end > start && TTF_SizeUTF8(f, text.substr(start, end - start).c_str(), &w, &h) == 0)
            widest = std::max(widest, w);
        start = end + 1;
    }
    int lines = lineCount(text);
    return {static_cast<float>(widest),
            static_cast<float>(TTF_FontLineSkip(f) * (lines - 1) + TTF_FontHeight(f))};
}

const SdlText::CachedText* SdlText::rendered(const TextKey& key) {
    auto found = index_.find(key);
    if (found != index_.end()) {
        // Splicing moves the list node without invalidating iterators, so the one held in the
        // index stays right.
        lru_.splice(lru_.begin(), lru_, found->second);
        return &*found->second;
    }
    TTF_Font* f = font(key.pixelSize, key.bold);
    if (!f) return nullptr;
    const SDL_Color white{255, 255, 255, 255};
    SDL_Surface* surface = nullptr;
    if (lineCount(key.text) > 1) {
        // The alignment is a setting of the shared font, so it is set again before each multi-line
        // render. The wrap width of 0 below breaks lines only at newlines.
        TTF_SetFontWrappedAlign(f, key.align == TextAlign::Left    ? TTF_WRAPPED_ALIGN_LEFT
                                   : key.align == TextAlign::Right ? TTF_WRAPPED_ALIGN_RIGHT
                                                                   : TTF_WRAPPED_ALIGN_CENTER);
        surface = TTF_RenderUTF8_Blended_Wrapped(f, key.text.c_str(), white, 0);
    } else {
        surface = TTF_RenderUTF8_Blended(f, key.text.c_str(), white);
    }
    if (!surface) return nullptr;
    SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer_, surface);
    int w = surface->w, h = surface->h;
    SDL_FreeSurface(surface);
    if (!texture) return nullptr;
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    if (lru_.size() >= kMaxCachedTexts) {
        SDL_DestroyTexture(lru_.back().texture);
        // The index entry goes first, as its key is read from the list node that is then removed.
        index_.erase(lru_.back().key);
        lru_.pop_back();
    }
    lru_.push_front(CachedText{key, texture, w, h});
    index_[key] = lru_.begin();
    return &lru_.front();
}

void SdlText::draw(const DrawText& text) {
    if (!renderer_ || text.text.empty() || text.color.a <= 0) return;
    // Single lines are the same texture whatever the alignment.
    TextAlign wrapAlign = lineCount(text.text) > 1 ? text.align : TextAlign::Center;
    const CachedText* line = rendered(TextKey{text.text, pixelSize(text.size), text.bold, wrapAlign});
    if (!line) return;
    float x = text.box.x;
    // A 80 pixel line in a 200 wide box at x 100 starts at 160; one wider than the box spills over
    // equally on both sides.
    if (text.align == TextAlign::Center) x += (text.box.w - line->width) / 2;
    if (text.align == TextAlign::Right) x += text.box.w - line->width;
    float y = text.box.y + (text.box.h - line->height) / 2;
    SDL_FRect dst{x, y, static_cast<float>(line->width), static_cast<float>(line->height)};
    // Tint and alpha stay set on the texture, which labels of other colours may share, so both are
    // set at each draw.
    SDL_SetTextureColorMod(line->texture, toByte(text.color.r), toByte(text.color.g), toByte(text.color.b));
    SDL_SetTextureAlphaMod(line->texture, toByte(text.color.a));
    SDL_RenderCopyF(renderer_, line->texture, nullptr, &dst);
}

}  // namespace plat::sdl
