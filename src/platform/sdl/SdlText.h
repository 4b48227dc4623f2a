#pragma once
#include <list>
#include <map>
#include <string>
#include <unordered_map>

#include "platform/Backend.h"

struct SDL_Renderer;
struct SDL_Texture;
typedef struct _TTF_Font TTF_Font;

namespace plat::sdl {

// Text through SDL_ttf: fonts opened per pixel size, rendered lines kept as textures in an LRU
// cache. Lines are rendered white once and tinted when drawn, so a fading or recoloured label
// reuses its texture. A '\n' starts a new line.
class SdlText {
public:
    SdlText(std::string regularFontPath, std::string boldFontPath);
    ~SdlText();
    SdlText(const SdlText&) = delete;
    SdlText& operator=(const SdlText&) = delete;

    // Textures belong to a renderer: a new renderer empties the cache.
    void setRenderer(SDL_Renderer* renderer);
    Vec2 measure(const std::string& text, float size, bool bold);
    void draw(const DrawText& text);
    std::size_t cachedCount() const { return lru_.size(); }

    static constexpr std::size_t kMaxCachedTexts = 256;  // rendered strings kept as textures
    static constexpr std::size_t kMaxFonts = 24;         // open (weight, size) pairs
    static constexpr int kMaxPixelSize = 1024;           // larger sizes are clamped

private:
    struct TextKey {
        std::string text;
        int pixelSize;
        bool bold;
        TextAlign align;  // lines of a multi-line text are aligned inside its texture
        bool operator==(const TextKey&) const = default;
    };
    struct TextKeyHash {
        std::size_t operator()(const TextKey& k) const;
    };
    struct CachedText {
        TextKey key;
        SDL_Texture* texture;
        int width, height;
    };
    struct FontKey {
        int pixelSize;
        bool bold;
        auto operator<=>(const FontKey&) const = default;
    };

    TTF_Font* font(int pixelSize, bool bold);
    const CachedText* rendered(const TextKey& key);
    void clearTextures();
    static int pixelSize(float size);

    std::string regularPath_, boldPath_;
    SDL_Renderer* renderer_ = nullptr;
    bool warnedNoFont_ = false;
    std::map<FontKey, TTF_Font*> fonts_;
    std::list<FontKey> fontUse_;  // most recently used first
    std::list<CachedText> lru_;   // most recently used first
    std::unordered_map<TextKey, std::list<CachedText>::iterator, TextKeyHash> index_;
};

}  // namespace plat::sdl
