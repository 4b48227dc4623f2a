#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "platform/Assets.h"
#include "platform/Audio.h"
#include "platform/FakeBackend.h"

using namespace plat;
namespace fs = std::filesystem;

namespace {

TEST(AudioPlayerTest, PlayRestartsOneShotsOverlapAndStopSilencesAll) {
    RecordingAudioDevice device;
    int music = device.loadClip("sounds/music.wav");
    int click = device.loadClip("sounds/click.wav");
    AudioPlayer player(device);
    player.clip = music;
    player.loop = true;
    player.play();
    player.play();  // restart: the first voice stops
    ASSERT_EQ(device.starts.size(), 2u);
    EXPECT_EQ(device.stops, (std::vector<int>{device.starts[0].voice}));
    EXPECT_TRUE(player.isPlaying());
    player.playOneShot(click);
    player.playOneShot(click);
    EXPECT_EQ(device.starts.size(), 4u);
    EXPECT_FALSE(device.starts[3].loop);
    player.stop();
    EXPECT_FALSE(player.isPlaying());
    EXPECT_FALSE(device.playing(device.starts[1].voice));
    EXPECT_EQ(device.start(99, false), -1);  // no such clip: nothing plays
}

class AssetsTest : public ::testing::Test {
protected:
    AssetsTest() {
        std::string pattern = (fs::temp_directory_path() / "klondike-assets-XXXXXX").string();
        dir = mkdtemp(pattern.data());
        fs::create_directories(dir / "cards");
        fs::create_directories(dir / "sounds");
    }
    ~AssetsTest() override {
        std::error_code ec;
        fs::remove_all(dir, ec);
    }
    // Enough of a PNG file for its size to be read.
    void png(const std::string& name, unsigned w, unsigned h) {
        std::ofstream out(dir / name, std::ios::binary);
        const unsigned char head[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n',
                                      0,    0,   0,   13,  'I',  'H',  'D',  'R'};
        out.write(reinterpret_cast<const char*>(head), sizeof head);
        for (unsigned v : {w, h})
            for (int shift : {24, 16, 8, 0}) out.put(static_cast<char>((v >> shift) & 0xff));
    }
    // Enough of a WebP file for its size to be read: lossless ("VP8L") or extended ("VP8X").
    void webp(const std::string& name, unsigned w, unsigned h, bool extended = false) {
        std::ofstream out(dir / name, std::ios::binary);
        auto little = [&](unsigned v, int bytes) {
            for (int i = 0; i < bytes; ++i) out.put(static_cast<char>((v >> (8 * i)) & 0xff));
        };
        out << "RIFF";
        little(100, 4);
        out << (extended ? "WEBPVP8X" : "WEBPVP8L");
        little(10, 4);
        if (extended) {
            little(0x10, 4);  // flags: alpha
            little(w - 1, 3);
            little(h - 1, 3);
        } else {
            out.put(0x2f);
            little((w - 1) | ((h - 1) << 14) | (1u << 28), 4);
            for (int i = 0; i < 5; ++i) out.put(0);  // the rest of the bit stream
        }
    }
    fs::path dir;
    FakeBackend backend;
};

// The generator's WebP files are read before a PNG of the same name (an override that lost its
// WebP keeps working), and Ogg clips before WAV; a damaged WebP header gives way like a PNG's.
TEST_F(AssetsTest, WebpPicturesAndOggClipsAreReadFirst) {
    webp("cards/lossless@2x.webp", 200, 280);
    png("cards/lossless@2x.png", 20, 28);
    webp("cards/extended.webp", 100, 140, true);
    png("cards/png_only.png", 100, 140);
    std::ofstream(dir / "cards/damaged@2x.webp") << "RIFF0000WEBPVP8L";
    png("cards/damaged.png", 100, 140);
    struct Case {
        const char* name;
        int density;
        const char* file;
    };
    const Case cases[] = {{"cards/lossless", 2, "cards/lossless@2x.webp"},
                          {"cards/extended", 1, "cards/extended.webp"},
                          {"cards/png_only", 1, "cards/png_only.png"},
                          {"cards/damaged", 1, "cards/damaged.png"}};
    Assets assets(backend, dir.string());
    assets.setDrawScale({2, 2});
    for (const Case& c : cases) {
        const Picture p = assets.picture(c.name);
        EXPECT_EQ(p.width, 100) << c.name;
        EXPECT_EQ(p.height, 140) << c.name;
        const Picture drawn = assets.forDrawing(p, 2, 2);
        ASSERT_GE(drawn.texture, 0) << c.name;
        EXPECT_EQ(drawn.density, c.density) << c.name;
        EXPECT_EQ(backend.paths.at(drawn.texture), (dir / c.file).string()) << c.name;
    }
    std::ofstream(dir / "sounds/both.ogg") << "OggS";
    std::ofstream(dir / "sounds/both.wav") << "RIFF";
    std::ofstream(dir / "sounds/old.wav") << "RIFF";
    assets.clip("sounds/both", backend.audioDevice);
    assets.clip("sounds/old", backend.audioDevice);
    EXPECT_EQ(backend.audioDevice.loaded, (std::vector<std::string>{(dir / "sounds/both.ogg").string(),
                                                                    (dir / "sounds/old.wav").string()}));
}

// A court card has no file: it is made from its layers at the densities all of them have. A file
// of its own, dropped in, is taken instead; a missing layer leaves the picture missing.
TEST_F(AssetsTest, ALayeredPictureIsMadeFromItsLayersAtADensityAllHave) {
    webp("cards/art.webp", 100, 140);
    webp("cards/art@2x.webp", 200, 280);
    webp("cards/index@2x.webp", 200, 280);
    webp("cards/own.webp", 100, 140);
    Assets assets(backend, dir.string());
    assets.setDrawScale({0.7f, 0.9f});  // a small screen would take @1x, which only one layer has
    assets.layered("cards/court", {"cards/art", "cards/index"});
    assets.layered("cards/own", {"cards/art", "cards/index"});
    assets.layered("cards/broken", {"cards/art", "cards/none"});
    const Picture court = assets.picture("cards/court");
    EXPECT_EQ(court.width, 100);
    EXPECT_EQ(court.density, 2);
    const Picture drawn = assets.forDrawing(court, 0.7f, 0.7f);
    ASSERT_GE(drawn.texture, 0);
    EXPECT_EQ(backend.paths.at(drawn.texture),
              (dir / "cards/art@2x.webp").string() + " + " + (dir / "cards/index@2x.webp").string());
    const Picture own = assets.forDrawing(assets.picture("cards/own"), 0.7f, 0.7f);
    ASSERT_GE(own.texture, 0);
    EXPECT_EQ(backend.paths.at(own.texture), (dir / "cards/own.webp").string());
    testing::internal::CaptureStderr();
    EXPECT_FALSE(assets.picture("cards/broken").valid());
    EXPECT_NE(testing::internal::GetCapturedStderr().find("cards/broken"), std::string::npos);
}

// Of the files on disk the one that suits the draw scale is taken; its density divides its pixels
// into the natural size; a file whose header cannot be read gives way to the next best. Nothing is
// decoded until the picture is drawn, and then once.
TEST_F(AssetsTest, TheFileThatSuitsTheDrawScaleIsLoadedWhenFirstDrawn) {
    png("cards/a@2x.png", 200, 280);
    png("cards/b.png", 50, 60);
    png("cards/c.png", 100, 140);
    png("cards/c@3x.png", 300, 420);
    std::ofstream(dir / "cards/broken@2x.png") << "not a picture";
    png("cards/broken.png", 40, 40);
    struct Case {
        const char* name;
        float width, height, density;
    };
    const Case cases[] = {{"cards/a", 100, 140, 2},
                          {"cards/b", 50, 60, 1},
                          {"cards/c", 100, 140, 3},
                          {"cards/broken", 40, 40, 1}};
    Assets assets(backend, dir.string());
    assets.setDrawScale({2.0f, 2.4f});
    for (const Case& c : cases) {
        Picture p = assets.picture(c.name);
        EXPECT_TRUE(p.valid()) << c.name;
        EXPECT_EQ(p.width, c.width) << c.name;
        EXPECT_EQ(p.height, c.height) << c.name;
        EXPECT_EQ(p.density, c.density) << c.name;
        EXPECT_EQ(p.name, c.name);
    }
    EXPECT_EQ(backend.texturesLoaded, 0) << "asking reads the headers only";
    for (const Case& c : cases) {
        const Picture p = assets.picture(c.name);
        const Picture drawn = assets.forDrawing(p, c.density, c.density);
        ASSERT_GE(drawn.texture, 0) << c.name;
        EXPECT_EQ(drawn.density, c.density) << c.name;
        EXPECT_EQ(backend.textures.at(drawn.texture).width, c.width * c.density) << c.name;
        EXPECT_EQ(assets.forDrawing(p, c.density, c.density).texture, drawn.texture) << "loaded once";
    }
    EXPECT_EQ(backend.texturesLoaded, 4);
    assets.unload("cards/a");
    EXPECT_EQ(backend.texturesLoaded, 3);
    EXPECT_GE(assets.forDrawing(assets.picture("cards/a"), 2, 2).texture, 0) << "drawn again: loaded again";

    assets.unload("cards/c");
    assets.setDrawScale({0.7f, 0.9f});
    EXPECT_EQ(assets.picture("cards/c").density, 1) << "a small screen takes the small file";
}

// A picture drawn well away from the size its file suits is drawn from its other file, loaded
// once and unloaded with it.
TEST_F(AssetsTest, APictureDrawnSmallerTakesItsSmallerFile) {
    png("cards/button.png", 120, 120);
    png("cards/button@2x.png", 240, 240);
    Assets assets(backend, dir.string());
    assets.setDrawScale({1.35f, 1.875f});
    const Picture asked = assets.picture("cards/button");
    ASSERT_EQ(asked.density, 2);
    const Picture big = assets.forDrawing(asked, 1.35f, 1.35f);
    EXPECT_EQ(big.density, 2) << "within bounds: the file itself";
    EXPECT_EQ(assets.forDrawing(asked, 0.05f, 1.35f).texture, big.texture)
        << "a turn-over's squeeze: the same file";
    EXPECT_EQ(backend.texturesLoaded, 1);
    const Picture small = assets.forDrawing(asked, 0.8f, 0.8f);
    EXPECT_EQ(small.density, 1);
    EXPECT_NE(small.texture, big.texture);
    EXPECT_EQ(small.width, big.width) << "the same natural size";
    EXPECT_EQ(assets.forDrawing(asked, 0.8f, 0.8f).texture, small.texture) << "loaded once";
    EXPECT_EQ(backend.texturesLoaded, 2);
    assets.unload("cards/button");
    EXPECT_EQ(backend.texturesLoaded, 0);

    Picture unnamed;  // a solid quad, or a picture made elsewhere: drawn as it is
    EXPECT_EQ(assets.forDrawing(unnamed, 0.1f, 0.1f).texture, -1);
}

// The table is made at the screen's pixels with the pattern layer that suits its scale: made when
// first drawn, once, made anew at another size (a turn of the screen), freed and made again.
TEST_F(AssetsTest, ATableIsMadeAtTheScreensPixelsWhenDrawn) {
    png("tables/t_pattern.png", 800, 800);
    png("tables/t_pattern@2x.png", 1600, 1600);
    Assets assets(backend, dir.string());
    plat::BackdropLook look;
    look.hasPattern = true;
    const Picture asked = assets.backdrop("tables/t", look, "tables/t_pattern", 1080, 1920, 2.4f);
    EXPECT_EQ(backend.texturesLoaded, 0) << "nothing made before it is drawn";
    EXPECT_FLOAT_EQ(asked.width * 2.4f, 1080);
    EXPECT_FLOAT_EQ(asked.height * 2.4f, 1920);
    const Picture drawn = assets.forDrawing(asked, 2.4f, 2.4f);
    ASSERT_GE(drawn.texture, 0);
    EXPECT_EQ(backend.textures.at(drawn.texture).width, 1080);
    EXPECT_EQ(backend.textures.at(drawn.texture).height, 1920);
    EXPECT_EQ(assets.forDrawing(asked, 2.4f, 2.4f).texture, drawn.texture) << "made once";
    EXPECT_EQ(assets.backdrop("tables/t", look, "tables/t_pattern", 1080, 1920, 2.4f).width, asked.width);
    EXPECT_EQ(backend.texturesLoaded, 1) << "asked again alike: the same picture";

    const Picture turned = assets.backdrop("tables/t", look, "tables/t_pattern", 1920, 1080, 2.4f);
    EXPECT_EQ(backend.texturesLoaded, 0) << "the old size is freed";
    const Picture turnedDrawn = assets.forDrawing(turned, 2.4f, 2.4f);
    ASSERT_GE(turnedDrawn.texture, 0);
    EXPECT_EQ(backend.textures.at(turnedDrawn.texture).width, 1920);
    assets.setFrame(1);
    EXPECT_EQ(assets.freeUndrawn(), 1);
    EXPECT_GE(assets.forDrawing(turned, 2.4f, 2.4f).texture, 0) << "drawn again, made again";

    testing::internal::CaptureStderr();
    const Picture bare = assets.backdrop("tables/u", look, "tables/u_pattern", 540, 960, 1.2f);
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find("tables/u_pattern"), std::string::npos) << "a missing layer is reported";
    EXPECT_GE(assets.forDrawing(bare, 1.2f, 1.2f).texture, 0) << "and the table is made without it";
}

// A picker's preview is made by the game, asked for by name like a file: made when drawn, at the
// density its drawn size calls for, with a clear ground outside its corners; still known after
// being unloaded.
TEST_F(AssetsTest, APreviewTileIsMadeAtTheDensityItIsDrawnAt) {
    png("tables/t_pattern.png", 800, 800);
    Assets assets(backend, dir.string());
    plat::BackdropLook look;
    look.hasPattern = true;
    assets.madeTile("tables/t_thumb", look, "tables/t_pattern", 120, {560, 0.1f, 0, 0, 0, 0});
    const Picture asked = assets.picture("tables/t_thumb");
    ASSERT_TRUE(asked.valid());
    EXPECT_EQ(asked.width, 120);
    EXPECT_EQ(backend.texturesLoaded, 0);
    struct Case {
        float scale;
        int pixels;
    };
    for (const Case& c : {Case{1.2f, 240}, Case{0.7f, 120}}) {
        const Picture drawn = assets.forDrawing(asked, c.scale, c.scale);
        ASSERT_GE(drawn.texture, 0) << c.scale;
        EXPECT_EQ(backend.textures.at(drawn.texture).width, c.pixels) << c.scale;
        EXPECT_EQ(backend.paths.at(drawn.texture), "made:tables/t_thumb");
    }
    testing::internal::CaptureStderr();
    assets.unload("tables/t_thumb");
    EXPECT_TRUE(assets.picture("tables/t_thumb").valid());
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "") << "not reported missing";

    std::vector<std::uint32_t> px;
    plat::composeBackdropTile(look, {}, 1, {560, 0.1f, 0, 0, 0, 0}, 60, px);
    ASSERT_EQ(px.size(), 3600u);
    EXPECT_EQ(px[0] >> 24, 0u) << "clear at a rounded corner";
    EXPECT_EQ(px[30 * 60 + 30] >> 24, 255u) << "opaque in the middle";
}

// A file whose header reads but whose pixels do not decode gives way to its other density, and a
// picture none of whose files decode draws nothing, reported once.
TEST_F(AssetsTest, APictureThatCannotBeDecodedGivesWay) {
    png("cards/half@2x.png", 200, 200);
    png("cards/half.png", 100, 100);
    png("cards/none.png", 100, 100);
    Assets assets(backend, dir.string());
    assets.setDrawScale({2, 2});
    backend.undecodable = {(dir / "cards/half@2x.png").string(), (dir / "cards/none.png").string()};
    testing::internal::CaptureStderr();
    const Picture half = assets.forDrawing(assets.picture("cards/half"), 2, 2);
    const Picture none = assets.forDrawing(assets.picture("cards/none"), 2, 2);
    assets.forDrawing(assets.picture("cards/none"), 2, 2);
    const std::string err = testing::internal::GetCapturedStderr();
    ASSERT_GE(half.texture, 0);
    EXPECT_EQ(half.density, 1);
    EXPECT_EQ(none.texture, -1);
    EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
}

// Textures the settled frame does not draw are freed (a screen left behind); drawn again, they
// load again.
TEST_F(AssetsTest, PicturesTheFrameDoesNotDrawAreFreedAndLoadAgainWhenDrawn) {
    png("cards/home.png", 100, 100);
    png("cards/board.png", 100, 100);
    Assets assets(backend, dir.string());
    const Picture home = assets.picture("cards/home"), board = assets.picture("cards/board");
    assets.setFrame(1);
    assets.forDrawing(home, 1, 1);
    assets.forDrawing(board, 1, 1);
    assets.setFrame(2);
    assets.forDrawing(board, 1, 1);
    EXPECT_EQ(assets.freeUndrawn(), 1);
    EXPECT_EQ(backend.texturesLoaded, 1);
    EXPECT_EQ(assets.textureNames().begin()->second, "cards/board");
    EXPECT_EQ(assets.freeUndrawn(), 0) << "what the frame drew stays";
    EXPECT_GE(assets.forDrawing(home, 1, 1).texture, 0) << "home shows again";
    EXPECT_EQ(backend.texturesLoaded, 2);
    EXPECT_EQ(backend.texturesEverLoaded, 3);
}

TEST_F(AssetsTest, AMissingFileIsReportedOncePerName) {
    Assets assets(backend, dir.string());
    testing::internal::CaptureStderr();
    Picture p = assets.picture("cards/none");
    assets.picture("cards/none");
    int clip = assets.clip("sounds/none", backend.audioDevice);
    std::string err = testing::internal::GetCapturedStderr();
    EXPECT_FALSE(p.valid());
    EXPECT_EQ(p.name, "cards/none");
    EXPECT_EQ(clip, -1);
    EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 2) << err;
    EXPECT_NE(err.find("cards/none"), std::string::npos);

    std::ofstream(dir / "sounds/click.wav") << "RIFF";
    int id = assets.clip("sounds/click", backend.audioDevice);
    EXPECT_EQ(id, 0);
    EXPECT_EQ(assets.clip("sounds/click", backend.audioDevice), id);
    EXPECT_EQ(backend.audioDevice.loaded, (std::vector<std::string>{(dir / "sounds/click.wav").string()}));
    EXPECT_EQ(assets.fontPath(true), dir.string() + "/fonts/DejaVuSans-Bold.ttf");
}

}  // namespace
