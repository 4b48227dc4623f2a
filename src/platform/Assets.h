#pragma once
#include <map>
#include <string>

#include "platform/Picture.h"

namespace plat {

class Backend;
class AudioDevice;

// Loads pictures and clips from the assets folder by name ("cards/face_07" finds
// cards/face_07.png or cards/face_07@2x.png, @3x, ...; the density divides the natural size).
// Pictures stay loaded until unloaded; the game loads only what it shows. A missing file gives an
// invalid picture and one message on stderr per name.
class Assets {
public:
    Assets(Backend& backend, std::string directory);
    const std::string& directory() const { return directory_; }
    Picture picture(const std::string& name);
    void unload(const std::string& name);
    int clip(const std::string& name, AudioDevice& device);  // "sounds/clip_0" (.wav added)
    std::string fontPath(bool bold) const;
    std::size_t loadedCount() const { return pictures_.size(); }

private:
    Backend& backend_;
    std::string directory_;
    std::map<std::string, Picture> pictures_;
    std::map<std::string, int> clips_;
};

// The assets folder: $KLONDIKE_ASSETS when set, else "assets" beside the executable.
std::string defaultAssetsDirectory(const char* argv0);

}  // namespace plat
