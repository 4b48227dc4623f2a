#include "platform/Assets.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "platform/Audio.h"
#include "platform/Backend.h"

namespace plat {

namespace {
// Densest first: the sharpest picture wins; its pixel size divided by the density is the
// natural size.
struct Density {
    const char* suffix;
    float scale;
};
constexpr Density kDensities[] = {{"@3x", 3}, {"@2x", 2}, {"", 1}};

bool isFile(const std::string& path) {
    std::error_code ec;
    return std::filesystem::is_regular_file(path, ec);
}
}  // namespace

Assets::Assets(Backend& backend, std::string directory)
    : backend_(backend), directory_(std::move(directory)) {}

Picture Assets::picture(const std::string& name) {
    auto cached = pictures_.find(name);
    if (cached != pictures_.end()) return cached->second;

    Picture picture;
    picture.name = name;
    for (const Density& d : kDensities) {
        std::string path = directory_ + "/" + name + d.suffix + ".png";
        if (!isFile(path)) continue;
        TextureInfo info = backend_.loadTexture(path);
        if (info.id < 0) continue;
        picture.texture = info.id;
        picture.width = info.width / d.scale;
        picture.height = info.height / d.scale;
        picture.density = d.scale;
        break;
    }
    if (!picture.valid())
        std::fprintf(stderr, "klondike: missing picture %s (looked in %s)\n", name.c_str(),
                     directory_.c_str());
    // A miss is remembered too, so it is reported once.
    pictures_[name] = picture;
    return picture;
}

void Assets::unload(const std::string& name) {
    auto it = pictures_.find(name);
    if (it == pictures_.end()) return;
    if (it->second.valid()) backend_.unloadTexture(it->second.texture);
    pictures_.erase(it);
}

int Assets::clip(const std::string& name, AudioDevice& device) {
    auto cached = clips_.find(name);
    if (cached != clips_.end()) return cached->second;
    std::string path = directory_ + "/" + name + ".wav";
    int id = isFile(path) ? device.loadClip(path) : -1;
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
