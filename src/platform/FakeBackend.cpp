#include "platform/FakeBackend.h"

#include <algorithm>

#include "platform/Assets.h"

namespace plat {

namespace {
constexpr float kCharWidth = 0.55f;  // of the font size, per character
constexpr float kLineHeight = 1.2f;  // of the font size
}  // namespace

TextureInfo FakeBackend::loadTexture(const std::string& path) {
    int w = 0, h = 0;
    if (!pictureFileSize(path, w, h)) return {};
    if (std::find(undecodable.begin(), undecodable.end(), path) != undecodable.end()) return {};
    ++texturesLoaded;
    ++texturesEverLoaded;
    TextureInfo info{nextTexture_++, w, h};
    textures[info.id] = info;
    paths[info.id] = path;
    return info;
}

TextureInfo FakeBackend::loadLayers(const std::vector<std::string>& layers) {
    if (layers.empty()) return {};
    std::string joined;
    for (const std::string& path : layers) {
        int w = 0, h = 0;
        if (!pictureFileSize(path, w, h)) return {};
        if (std::find(undecodable.begin(), undecodable.end(), path) != undecodable.end()) return {};
        joined += (joined.empty() ? "" : " + ") + path;
    }
    TextureInfo info = loadTexture(layers.front());
    if (info.id >= 0) paths[info.id] = joined;
    return info;
}

// The pixels are not made: a test sees the texture's size, and a table costs no time.
TextureInfo FakeBackend::makeTexture(const std::string& label, int width, int height, bool, PixelFill) {
    if (width <= 0 || height <= 0) return {};
    ++texturesLoaded;
    ++texturesEverLoaded;
    TextureInfo info{nextTexture_++, width, height};
    textures[info.id] = info;
    paths[info.id] = "made:" + label;
    return info;
}

bool FakeBackend::readPixels(const std::string&, PixelImage&) {
    return false;
}

void FakeBackend::unloadTexture(int id) {
    if (textures.erase(id) > 0) --texturesLoaded;
    paths.erase(id);
}

Vec2 FakeBackend::measureText(const std::string& text, float size, bool) {
    int characters = 0;
    for (unsigned char c : text)
        if ((c & 0xC0) != 0x80) ++characters;  // count UTF-8 lead bytes only
    return {characters * kCharWidth * size, kLineHeight * size};
}

void FakeBackend::beginFrame(Color) {
    ++framesBegun;
    quadsDrawn = 0;
    textsDrawn = 0;
    quads.clear();
    texts.clear();
}

void FakeBackend::draw(const DrawQuad& quad) {
    ++quadsDrawn;
    quads.push_back(quad);
}

void FakeBackend::draw(const DrawText& text) {
    ++textsDrawn;
    texts.push_back(text);
}

bool FakeBackend::saveScreenshot(const std::string& pngPath) {
    screenshots.push_back(pngPath);
    return true;
}

void FakeBackend::pollEvents(std::vector<InputEvent>& out, double timeoutSeconds) {
    waits.push_back(timeoutSeconds);
    out.insert(out.end(), queued_.begin(), queued_.end());
    queued_.clear();
}

}  // namespace plat
