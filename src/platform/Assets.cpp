#include "platform/Assets.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "platform/Audio.h"
#include "platform/Backend.h"

namespace plat {

namespace {
constexpr int kMaxDensity = 3;                  // name@3x is the densest file looked for
constexpr unsigned kMaxPictureSide = 1u << 14;  // pixels; a larger header is taken as damaged
// The generator writes WebP; a PNG (a picture dropped in by hand) is read where there is no WebP.
constexpr std::array<const char*, 2> kPictureExtensions = {".webp", ".png"};
const std::vector<int> kMadeDensities = {1, 2};  // a made tile is made at these, as files are drawn

bool isFile(const std::string& path) {
    std::error_code ec;
    return std::filesystem::is_regular_file(path, ec);
}

// How far a drawing size lies outside the good range, as a factor (0 inside).
float stray(float scale) {
    if (scale < kMinPictureScale) return std::log(kMinPictureScale / scale);
    if (scale > kMaxPictureScale) return std::log(scale / kMaxPictureScale);
    return 0;
}
}  // namespace

DrawScale drawScaleForScreen(int width, int height, Vec2 portraitReference) {
    const float shortSide = static_cast<float>(std::min(width, height));
    const float longSide = static_cast<float>(std::max(width, height));
    const float refShort = std::min(portraitReference.x, portraitReference.y);
    const float refLong = std::max(portraitReference.x, portraitReference.y);
    // Portrait: the board at short / refShort; landscape: at long / refLong; the canvas in either
    // at the smaller of the two.
    const float a = shortSide / refShort, b = longSide / refLong;
    return {std::min(a, b), std::max(a, b)};
}

int chooseDensity(DrawScale scale, const std::vector<int>& available) {
    int best = 0;
    float bestStray = 0;
    for (int density : available) {
        if (density <= 0) continue;
        const float d = static_cast<float>(density);
        const float away = std::max(stray(scale.smallest / d), stray(scale.largest / d));
        // Ties go to the denser file: shrinking a picture keeps more detail than enlarging it.
        if (best == 0 || away < bestStray || (away == bestStray && density > best)) {
            best = density;
            bestStray = away;
        }
    }
    return best;
}

int nearestDensity(float scale, const std::vector<int>& available) {
    int best = 0;
    float bestAway = 0;
    for (int density : available) {
        if (density <= 0) continue;
        const float away = std::fabs(std::log(scale / static_cast<float>(density)));
        if (best == 0 || away < bestAway || (away == bestAway && density < best)) {
            best = density;
            bestAway = away;
        }
    }
    return best;
}

bool pictureFileSize(const std::string& path, int& width, int& height) {
    // PNG: signature, then the IHDR chunk (length, "IHDR", width, height). QOI: "qoif", width,
    // height. Both big-endian.
    static constexpr std::array<unsigned char, 8> kPng = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    std::array<unsigned char, 30> header{};
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (!file) return false;
    const std::size_t got = std::fread(header.data(), 1, header.size(), file);
    std::fclose(file);
    auto bigEndian = [&](std::size_t at) {
        return (unsigned(header[at]) << 24) | (unsigned(header[at + 1]) << 16) |
               (unsigned(header[at + 2]) << 8) | unsigned(header[at + 3]);
    };
    unsigned w = 0, h = 0;
    if (got >= 24 && std::equal(kPng.begin(), kPng.end(), header.begin()) && header[12] == 'I' &&
        header[13] == 'H' && header[14] == 'D' && header[15] == 'R') {
        w = bigEndian(16);
        h = bigEndian(20);
    } else if (got >= 30 && std::equal(header.begin(), header.begin() + 4, "RIFF") &&
               std::equal(header.begin() + 8, header.begin() + 12, "WEBP")) {
        // WebP: the first chunk after "WEBP" holds the size. Lossless ("VP8L"): a signature byte,
        // then 14 bits each of width - 1 and height - 1, little-endian. Extended ("VP8X"): 24 bits
        // each of width - 1 and height - 1 at 24. Lossy ("VP8 "): 14 bits each at 26 and 28.
        auto little = [&](std::size_t at, int bytes) {
            unsigned v = 0;
            for (int i = bytes - 1; i >= 0; --i) v = (v << 8) | header[at + static_cast<std::size_t>(i)];
            return v;
        };
        const std::string chunk(header.begin() + 12, header.begin() + 16);
        if (chunk == "VP8L" && header[20] == 0x2f) {
            const unsigned bits = little(21, 4);
            w = (bits & 0x3fff) + 1;
            h = ((bits >> 14) & 0x3fff) + 1;
        } else if (chunk == "VP8X") {
            w = little(24, 3) + 1;
            h = little(27, 3) + 1;
        } else if (chunk == "VP8 ") {
            w = little(26, 2) & 0x3fff;
            h = little(28, 2) & 0x3fff;
        } else {
            return false;
        }
    } else if (got >= 14 && header[0] == 'q' && header[1] == 'o' && header[2] == 'i' && header[3] == 'f') {
        w = bigEndian(4);
        h = bigEndian(8);
    } else {
        return false;
    }
    if (w == 0 || h == 0 || w > kMaxPictureSide || h > kMaxPictureSide) return false;
    width = static_cast<int>(w);
    height = static_cast<int>(h);
    return true;
}

Assets::Assets(Backend& backend, std::string directory)
    : backend_(backend), directory_(std::move(directory)) {}

bool Assets::onDisk(const std::string& relative) {
    if (!listed_) {
        // Listed once: the screens ask for a few hundred pictures as they are built, each looked
        // for at three densities in two formats, and asking the disk for every one was most of
        // the start's system calls. Nobody writes into the folder while the game runs.
        listed_ = true;
        std::error_code ec;
        const std::filesystem::path root(directory_);
        for (auto it = std::filesystem::recursive_directory_iterator(root, ec);
             !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec)) {
            std::error_code typeError;
            if (it->is_regular_file(typeError))
                files_.insert(it->path().lexically_relative(root).generic_string());
        }
        listing_ = !ec;
        if (!listing_) files_.clear();
    }
    return listing_ ? files_.count(relative) > 0 : isFile(directory_ + "/" + relative);
}

namespace {
std::string densityStem(const std::string& name, int density) {
    return density == 1 ? name : name + "@" + std::to_string(density) + "x";
}
}  // namespace

// The file of `name` at `density`: the first of its formats on disk, else the last one's path.
std::string Assets::densityFile(const std::string& name, int density) {
    const std::string stem = densityStem(name, density);
    for (const char* extension : kPictureExtensions)
        if (onDisk(stem + extension)) return directory_ + "/" + stem + extension;
    return directory_ + "/" + stem + kPictureExtensions.back();
}

std::vector<int> Assets::densitiesOnFile(const std::string& name) {
    std::vector<int> onFile;
    for (int density = 1; density <= kMaxDensity; ++density) {
        const std::string stem = densityStem(name, density);
        if (std::any_of(kPictureExtensions.begin(), kPictureExtensions.end(),
                        [&](const char* extension) { return onDisk(stem + extension); }))
            onFile.push_back(density);
    }
    return onFile;
}

Picture Assets::picture(const std::string& name) {
    return picture(name, drawScale_);
}

Picture Assets::describe(int slot, int density) const {
    const Entry& entry = entries_[static_cast<std::size_t>(slot)];
    Picture picture;
    picture.name = entry.name;
    picture.slot = slot;
    picture.width = entry.width;
    picture.height = entry.height;
    picture.density = static_cast<float>(density);
    if (entry.made && !entry.made->tile) picture.density = entry.made->scale;
    return picture;
}

Picture Assets::picture(const std::string& name, DrawScale scale) {
    auto cached = pictures_.find(name);
    if (cached != pictures_.end()) return cached->second;
    if (auto made = slots_.find(name);
        made != slots_.end() && entries_[static_cast<std::size_t>(made->second)].made) {
        const int density = chooseDensity(scale, kMadeDensities);
        return pictures_[name] = describe(made->second, density);
    }

    Picture picture;
    picture.name = name;
    Entry entry;
    entry.name = name;
    std::map<int, std::pair<int, int>> sizes;  // pixel size by density
    for (int density : densitiesOnFile(name)) {
        int w = 0, h = 0;
        if (!pictureFileSize(densityFile(name, density), w, h)) continue;
        entry.onFile.push_back(density);
        sizes[density] = {w, h};
    }
    if (auto layers = layers_.find(name);
        entry.onFile.empty() && layers != layers_.end() && !layers->second.empty()) {
        // the densities every layer has, at one size
        for (int density = 1; density <= kMaxDensity; ++density) {
            int w = 0, h = 0;
            bool all = true;
            for (const std::string& layer : layers->second) {
                int lw = 0, lh = 0;
                all = all && pictureFileSize(densityFile(layer, density), lw, lh) &&
                      (w == 0 || (lw == w && lh == h));
                w = lw;
                h = lh;
            }
            if (!all) continue;
            entry.onFile.push_back(density);
            sizes[density] = {w, h};
        }
        entry.layers = layers->second;
    }
    if (!entry.onFile.empty()) {
        // Every density of a picture shares its natural size; the chosen file's counts.
        const int density = chooseDensity(scale, entry.onFile);
        entry.width = static_cast<float>(sizes[density].first) / static_cast<float>(density);
        entry.height = static_cast<float>(sizes[density].second) / static_cast<float>(density);
    }
    if (entry.onFile.empty()) {
        std::fprintf(stderr, "klondike: missing picture %s (looked in %s)\n", name.c_str(),
                     directory_.c_str());
    } else {
        const int slot = static_cast<int>(entries_.size());
        entries_.push_back(std::move(entry));
        slots_[name] = slot;
        picture = describe(slot, chooseDensity(scale, entries_.back().onFile));
    }
    // A miss is remembered too, so it is reported once.
    pictures_[name] = picture;
    return picture;
}

void Assets::layered(const std::string& name, std::vector<std::string> layers) {
    layers_[name] = std::move(layers);
}

Picture Assets::backdrop(const std::string& name, const BackdropLook& look, const std::string& patternName,
                         int width, int height, float scale) {
    if (!(scale > 0) || !std::isfinite(scale)) scale = 1;
    constexpr int kMaxSide = static_cast<int>(kMaxPictureSide);
    Entry::Made made{look,  {}, 1, std::clamp(width, 1, kMaxSide), std::clamp(height, 1, kMaxSide),
                     scale, {}, {}};
    if (look.hasPattern) made.pattern = layerFile(patternName, scale, made.patternDensity);
    auto known = slots_.find(name);
    if (known == slots_.end()) {
        Entry entry;
        entry.name = name;
        known = slots_.emplace(name, static_cast<int>(entries_.size())).first;
        entries_.push_back(std::move(entry));
    }
    Entry& entry = entries_[static_cast<std::size_t>(known->second)];
    if (!entry.made || !sameMade(*entry.made, made)) {
        freeTextures(entry);
        entry.loaded.clear();
        entry.made = made;
    }
    entry.width = static_cast<float>(made.width) / scale;
    entry.height = static_cast<float>(made.height) / scale;
    Picture picture = describe(known->second, 1);
    pictures_[name] = picture;
    return picture;
}

bool Assets::sameMade(const Entry::Made& a, const Entry::Made& b) {
    return a.look == b.look && a.pattern == b.pattern && a.patternDensity == b.patternDensity &&
           a.width == b.width && a.height == b.height && a.scale == b.scale && a.tile == b.tile &&
           a.patternName == b.patternName;
}

// The file of a pattern layer that suits `scale`; asked for as a picture, so a missing layer is
// reported once (it is never drawn as one). Empty when there is none.
std::string Assets::layerFile(const std::string& patternName, float scale, int& density) {
    const Picture layer = picture(patternName, DrawScale{scale, scale});
    if (layer.slot < 0) return {};
    density = nearestDensity(scale, entries_[static_cast<std::size_t>(layer.slot)].onFile);
    return densityFile(patternName, density);
}

void Assets::madeTile(const std::string& name, const BackdropLook& look, const std::string& patternName,
                      float side, const BackdropTile& tile) {
    if (!(side > 0) || !std::isfinite(side)) return;
    Entry::Made made{look, {}, 1, 0, 0, 1, tile, patternName};
    auto known = slots_.find(name);
    if (known == slots_.end()) {
        Entry entry;
        entry.name = name;
        known = slots_.emplace(name, static_cast<int>(entries_.size())).first;
        entries_.push_back(std::move(entry));
    }
    Entry& entry = entries_[static_cast<std::size_t>(known->second)];
    if (entry.made && sameMade(*entry.made, made) && entry.width == side) return;
    freeTextures(entry);
    entry.loaded.clear();
    entry.made = made;
    entry.width = entry.height = side;
    pictures_.erase(name);
}

Picture Assets::make(Entry& entry, int density) {
    auto have = entry.loaded.find(density);
    if (have != entry.loaded.end()) return have->second.texture >= 0 ? have->second : Picture{};
    Entry::Made m = *entry.made;
    if (m.tile) {
        // A tile of `side` x density pixels shows `shown` natural units: its layer for that scale.
        m.width = m.height =
            std::max(1, static_cast<int>(std::lround(entry.width * static_cast<float>(density))));
        if (m.look.hasPattern)
            m.pattern =
                layerFile(m.patternName, static_cast<float>(m.width) / m.tile->shown, m.patternDensity);
    }
    Backend* backend = &backend_;
    auto fill = [m, backend](std::vector<std::uint32_t>& pixels) {
        PixelImage layer;
        if (!m.pattern.empty() && !backend->readPixels(m.pattern, layer)) {
            std::fprintf(stderr, "klondike: cannot read picture %s; the table is drawn without it\n",
                         m.pattern.c_str());
            layer = {};
        }
        const auto d = static_cast<float>(m.patternDensity);
        if (m.tile)
            composeBackdropTile(m.look, layer, d, *m.tile, m.width, pixels);
        else
            composeBackdrop(m.look, layer, d, m.scale, m.width, m.height, pixels);
    };
    const int slot = static_cast<int>(&entry - entries_.data());
    Picture picture = describe(slot, density);
    picture.texture = backend_.makeTexture(entry.name, m.width, m.height, !m.tile, fill).id;
    if (picture.texture < 0) picture.slot = -1;
    entry.loaded[density] = picture;
    return picture.texture >= 0 ? picture : Picture{};
}

Picture Assets::loaded(Entry& entry, int density) {
    auto have = entry.loaded.find(density);
    if (have != entry.loaded.end()) return have->second;
    const int slot = static_cast<int>(&entry - entries_.data());
    Picture picture = describe(slot, density);
    TextureInfo info;
    if (entry.layers.empty()) {
        info = backend_.loadTexture(densityFile(entry.name, density));
    } else {
        std::vector<std::string> paths;
        for (const std::string& layer : entry.layers) paths.push_back(densityFile(layer, density));
        info = backend_.loadLayers(paths);  // at its files' size (a layered table is not made)
    }
    picture.texture = info.id;
    picture.slot = info.id >= 0 ? slot : -1;
    entry.loaded[density] = picture;
    return picture;
}

Picture Assets::forDrawing(const Picture& picture, float scaleX, float scaleY) {
    if (picture.slot < 0 || picture.slot >= static_cast<int>(entries_.size())) return picture;
    Entry& entry = entries_[static_cast<std::size_t>(picture.slot)];
    entry.drawnIn = frame_;
    if (entry.made && entry.made->tile) {
        // Like a file's: its own density while either axis is drawn within its bounds.
        const auto own = static_cast<int>(picture.density);
        const bool fits = own >= 1 && (stray(std::fabs(scaleX) / static_cast<float>(own)) == 0 ||
                                       stray(std::fabs(scaleY) / static_cast<float>(own)) == 0);
        const float ax = std::fabs(scaleX), ay = std::fabs(scaleY);
        return make(entry, fits ? own : chooseDensity({std::min(ax, ay), std::max(ax, ay)}, kMadeDensities));
    }
    if (entry.made) return make(entry, 1);
    const float ax = std::fabs(scaleX), ay = std::fabs(scaleY);
    std::vector<int> candidates = entry.onFile;
    int density = static_cast<int>(picture.density);
    // Either axis at a good size: a squeeze along the other is a turn-over or a plate stretched on
    // purpose, drawn from the same file.
    const bool ownFits = stray(ax / picture.density) == 0 || stray(ay / picture.density) == 0;
    if (!ownFits) density = chooseDensity({std::min(ax, ay), std::max(ax, ay)}, candidates);
    // The chosen file first; should it fail to decode, the others from the best on.
    while (density > 0) {
        Picture drawn = loaded(entry, density);
        if (drawn.texture >= 0) return drawn;
        candidates.erase(std::remove(candidates.begin(), candidates.end(), density), candidates.end());
        density = chooseDensity({std::min(ax, ay), std::max(ax, ay)}, candidates);
    }
    if (!entry.loaded.count(-1)) {
        std::fprintf(stderr, "klondike: cannot read picture %s (in %s)\n", entry.name.c_str(),
                     directory_.c_str());
        entry.loaded[-1] = Picture{};  // reported once
    }
    return Picture{};
}

void Assets::freeTextures(Entry& entry) {
    // A file that failed stays failed; the rest go.
    std::erase_if(entry.loaded, [&](const auto& loaded) {
        if (loaded.second.texture < 0) return false;
        backend_.unloadTexture(loaded.second.texture);
        return true;
    });
}

int Assets::freeUndrawn() {
    int freed = 0;
    for (Entry& entry : entries_) {
        if (entry.drawnIn == frame_) continue;
        const std::size_t before = entry.loaded.size();
        freeTextures(entry);
        freed += static_cast<int>(before - entry.loaded.size());
    }
    return freed;
}

void Assets::unload(const std::string& name) {
    auto slot = slots_.find(name);
    if (slot == slots_.end()) return;
    Entry& entry = entries_[static_cast<std::size_t>(slot->second)];
    freeTextures(entry);
    entry.loaded.clear();
    // Asked for again, the name finds the file that suits the draw scale of then.
    pictures_.erase(name);
}

std::size_t Assets::loadedCount() const {
    std::size_t count = 0;
    for (const Entry& entry : entries_)
        for (const auto& [density, picture] : entry.loaded) count += picture.texture >= 0 ? 1 : 0;
    return count;
}

std::map<int, std::string> Assets::textureNames() const {
    std::map<int, std::string> names;
    for (const Entry& entry : entries_)
        for (const auto& [density, picture] : entry.loaded)
            if (picture.texture >= 0)
                names[picture.texture] =
                    density == 1 ? entry.name : entry.name + "@" + std::to_string(density) + "x";
    return names;
}

int Assets::clip(const std::string& name, AudioDevice& device) {
    auto cached = clips_.find(name);
    if (cached != clips_.end()) return cached->second;
    // The generator writes Ogg Vorbis; a WAV (a clip dropped in by hand) is played where there is
    // no Ogg file.
    int id = -1;
    for (const char* extension : {".ogg", ".wav"}) {
        const std::string path = directory_ + "/" + name + extension;
        if (isFile(path)) {
            id = device.loadClip(path);
            break;
        }
    }
    if (id < 0)
        std::fprintf(stderr, "klondike: missing sound %s (looked in %s)\n", name.c_str(), directory_.c_str());
    clips_[name] = id;
    return id;
}

std::string Assets::fontPath(bool bold) const {
    return directory_ + (bold ? "/fonts/DejaVuSans-Bold.ttf" : "/fonts/DejaVuSans.ttf");
}

std::string defaultAssetsDirectory(const char* argv0) {
    if (const char* env = std::getenv("KLONDIKE_ASSETS"); env && *env) return env;
    std::error_code ec;
    std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (ec || exe.empty()) exe = argv0 ? std::filesystem::path(argv0) : std::filesystem::path();
    std::filesystem::path dir = exe.parent_path();
    return (dir.empty() ? std::filesystem::path("assets") : dir / "assets").string();
}

}  // namespace plat
