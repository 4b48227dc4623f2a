#pragma once
#include <map>
#include <optional>
#include <string>
#include <unordered_set>
#include <vector>

#include "platform/Backdrop.h"
#include "platform/Math.h"
#include "platform/Picture.h"

namespace plat {

class Backend;
class AudioDevice;

// How large pictures show on the screen: screen pixels per natural pixel, from the smallest to the
// largest size any orientation gives them.
struct DrawScale {
    float smallest = 1;
    float largest = 1;
};

// A picture drawn below half or above one and a half times its own pixels loses detail (a lattice
// turns into a checkerboard, corners into steps) however it is filtered.
inline constexpr float kMinPictureScale = 0.5f;
inline constexpr float kMaxPictureScale = 1.5f;

// The sizes at which the game's pictures show on a screen of this size, turned either way: the
// interface at the canvas scale (the reference rectangle fitted in), the board at the screen's
// width over the reference width. `portraitReference` is the reference resolution in portrait.
DrawScale drawScaleForScreen(int width, int height, Vec2 portraitReference);

// Of the densities on file (pixels per natural pixel), the densest that draws every size of
// `scale` within kMinPictureScale .. kMaxPictureScale of its pixels; when none does, the one that
// strays least. 0 when nothing is on file.
int chooseDensity(DrawScale scale, const std::vector<int>& available);

// Of the densities on file, the one whose pixels come nearest one to one at `scale`; ties go to
// the lighter file. For a table's pattern layer: it is soft, it is read whole to make the table,
// and a file twice as dense costs four times the decoding for detail the screen cannot show.
// 0 when nothing is on file.
int nearestDensity(float scale, const std::vector<int>& available);

// The pixel size in a WebP, PNG or QOI file's header, without decoding the picture. False when the file
// is not one of those.
bool pictureFileSize(const std::string& path, int& width, int& height);

// Loads pictures and clips from the assets folder by name ("cards/face_07" finds
// cards/face_07.webp, cards/face_07@2x.webp, @3x, each also as .png where there is no .webp; the
// density divides the pixel size into the natural size). Of the densities on file it takes the one
// chooseDensity gives for the picture's draw scale: the screen's (setDrawScale), unless the caller names its
// own. This is the one place that decides which file of a picture is loaded. A picture is decoded when it is
// first drawn, not when it is asked for: asking reads only the file's header (its size), so a screen's
// pictures cost nothing until the screen shows. Pictures stay loaded until unloaded. A missing file gives an
// invalid picture and one message on stderr per name; a file that cannot be decoded gives way to its other
// densities, then draws nothing.
class Assets {
public:
    Assets(Backend& backend, std::string directory);
    const std::string& directory() const { return directory_; }
    // The draw scale of pictures asked for from now on (those asked for keep their file).
    void setDrawScale(DrawScale scale) { drawScale_ = scale; }
    DrawScale drawScale() const { return drawScale_; }
    Picture picture(const std::string& name);
    Picture picture(const std::string& name, DrawScale scale);  // a picture drawn at its own size
    // A picture with no file of its own, made when loaded by laying the pictures `layers` (names,
    // bottom first, all of one size) over each other, at each density all of them have on file.
    // A file of `name` itself, dropped in, is used instead. Made before `name` is first asked for.
    void layered(const std::string& name, std::vector<std::string> layers);
    // A table made by the game at the pixels it is drawn at: the middle `width` x `height` pixels
    // of `look`'s square at `scale` pixels per natural unit, its pattern layer read from the file
    // `patternName` of the density that suits the scale. Its natural size is width / scale by
    // height / scale, so drawn at `scale` it covers exactly those pixels. It is made when first
    // drawn, and made anew when asked for at another size or scale.
    Picture backdrop(const std::string& name, const BackdropLook& look, const std::string& patternName,
                     int width, int height, float scale);
    // Makes `name` a picture the game computes rather than reads: a framed tile of `look`'s middle
    // (a picker's preview), `side` natural units square, with the pattern layer `patternName`.
    // Asked for by name like any picture; made when first drawn, at the density its drawn size
    // calls for, as a file of that density would be chosen.
    void madeTile(const std::string& name, const BackdropLook& look, const std::string& patternName,
                  float side, const BackdropTile& tile);
    // The picture to draw at `scaleX` by `scaleY` screen pixels per natural pixel, loaded now if
    // it is not yet: `picture`'s own file while either axis is within the bounds of its pixels, else its
    // file of the density chooseDensity gives (a button drawn smaller in landscape). A picture
    // made by hand is drawn as it is; one that cannot be loaded has texture -1.
    Picture forDrawing(const Picture& picture, float scaleX, float scaleY);
    // The frame being drawn (the frame loop's count), for freeUndrawn.
    void setFrame(long frame) { frame_ = frame; }
    // Frees the textures the frame being drawn did not draw (a screen left, a popup closed, the
    // faces of cards lying face down); a picture drawn again is loaded again. The number freed.
    int freeUndrawn();
    // Frees the textures of `name` and forgets its file; a sprite still showing it loads it again
    // when drawn.
    void unload(const std::string& name);
    int clip(const std::string& name, AudioDevice& device);  // "sounds/clip_0": .ogg, else .wav
    std::string fontPath(bool bold) const;
    std::size_t loadedCount() const;                                                   // textures alive
    const std::map<std::string, Picture>& knownPictures() const { return pictures_; }  // misses too
    std::map<int, std::string> textureNames() const;  // every texture loaded, every density

private:
    struct Entry {
        std::string name;
        std::vector<int> onFile;          // densities whose file has a readable header
        std::vector<std::string> layers;  // a layered picture's pictures, bottom first
        float width = 0, height = 0;      // natural size
        std::map<int, Picture> loaded;    // by density; texture -1 once a file failed to decode
        long drawnIn = -1;                // the frame it was last drawn in
        struct Made {                     // a backdrop, made rather than read
            BackdropLook look;
            std::string pattern;  // its layer's file; empty when none
            int patternDensity = 1;
            int width = 0, height = 0;  // pixels
            float scale = 1;
            std::optional<BackdropTile> tile;  // a framed tile, made at the density it is drawn at
            std::string patternName;           // a tile's layer, its file chosen when made
        };
        std::optional<Made> made;
    };
    Picture make(Entry& entry, int density);  // a made picture's texture, made now when it is not yet
    std::string layerFile(const std::string& patternName, float scale, int& density);
    static bool sameMade(const Entry::Made& a, const Entry::Made& b);
    void freeTextures(Entry& entry);
    Picture loaded(Entry& entry, int density);  // texture -1 when no file of it decodes
    Picture describe(int slot, int density) const;
    bool onDisk(const std::string& relative);  // a file under the folder, by its path in it
    std::string densityFile(const std::string& name, int density);
    std::vector<int> densitiesOnFile(const std::string& name);
    Backend& backend_;
    std::string directory_;
    DrawScale drawScale_;
    std::map<std::string, Picture> pictures_;  // as asked for, by name
    std::map<std::string, int> slots_;         // the entry of each name
    std::vector<Entry> entries_;
    std::map<std::string, int> clips_;
    std::map<std::string, std::vector<std::string>> layers_;  // by name
    long frame_ = 0;
    bool listed_ = false;                    // the folder's files listed (at the first look-up)
    bool listing_ = false;                   // and the listing is whole: look-ups go to it
    std::unordered_set<std::string> files_;  // their paths under the folder
};

// The assets folder: $KLONDIKE_ASSETS when set, else "assets" beside the executable.
std::string defaultAssetsDirectory(const char* argv0);

}  // namespace plat
