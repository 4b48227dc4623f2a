// Writing pictures and clips, and checking a finished assets folder.

#include <vorbis/vorbisenc.h>
#include <vorbis/vorbisfile.h>
#include <webp/decode.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "Tools.h"
#include "Webp.h"
#include "board/AssetNames.h"
#include "board/TableLooks.h"

namespace fs = std::filesystem;

namespace art {

namespace {

// Picture and clip names may hold folders, such as "cards/", so the parent is made first. A folder
// that already exists is not an error to create_directories, which is why the answer comes from ec
// and not from the call's return value.
bool prepare(const fs::path& file) {
    std::error_code ec;
    fs::create_directories(file.parent_path(), ec);
    return !ec;
}

// Written under a temporary name and renamed, so an interrupted run leaves no half file.
bool commit(const fs::path& tmp, const fs::path& file) {
    std::error_code ec;
    // rename replaces a file already there. Callers put tmp in the same folder as file, so the
    // move stays within one file system.
    fs::rename(tmp, file, ec);
    if (ec) std::fprintf(stderr, "artgen: cannot write %s: %s\n", file.c_str(), ec.message().c_str());
    return !ec;
}

// None of these readers checks bounds: the caller must know that the last byte read is inside b.
// The top byte is widened to unsigned before its shift, because 0x80 or more shifted by 24 would
// not fit a signed int.
std::uint32_t get32le(const std::vector<std::uint8_t>& b, std::size_t at) {
    return b[at] | (b[at + 1] << 8) | (b[at + 2] << 16) | (static_cast<std::uint32_t>(b[at + 3]) << 24);
}
unsigned get16le(const std::vector<std::uint8_t>& b, std::size_t at) {
    return b[at] | (b[at + 1] << 8);
}
std::uint32_t get32be(const std::vector<std::uint8_t>& b, std::size_t at) {
    return (static_cast<std::uint32_t>(b[at]) << 24) | (b[at + 1] << 16) | (b[at + 2] << 8) | b[at + 3];
}

// The limit is tested between blocks, so it stops further reading rather than cutting the result:
// with a limit of 64, up to 65536 bytes may come back. A file that cannot be opened gives an empty
// vector.
std::vector<std::uint8_t> readAll(const fs::path& p, std::size_t limit = SIZE_MAX) {
    std::ifstream in(p, std::ios::binary);
    std::vector<std::uint8_t> data;
    char buf[65536];
    while (in && data.size() < limit) {
        in.read(buf, sizeof buf);
        data.insert(data.end(), buf, buf + in.gcount());
    }
    return data;
}

constexpr double kPeak = 0.891;  // -1 dBFS
// The largest 16-bit sample as a fraction of full scale, used on both sides of zero.
constexpr float kFullScale = 32767.0f / 32768.0f;

// Ogg Vorbis, mono at the clips' rate, a tenth of the PCM's size. At quality 0.7 (about 85 kbit/s
// for these clips) what the coding changes in the bells and pops lies 32 to 40 dB under the clip
// and is masked by it; the paper swish is noise, which Vorbis rebuilds as noise of the same
// spectrum. The stream's serial number is fixed, so a run writes the same files.
constexpr float kVorbisQuality = 0.7f;
constexpr int kOggSerial = 0x6b6c6e64;
constexpr int kVorbisChunk = 1024;

// The page points into the stream's own memory, which later calls on the stream reuse, so its
// bytes are copied out at once.
void appendPage(std::vector<std::uint8_t>& out, const ogg_page& page) {
    out.insert(out.end(), page.header, page.header + page.header_len);
    out.insert(out.end(), page.body, page.body + page.body_len);
}

// Returns a whole Ogg file in memory, or nothing when the encoder refuses the settings. Samples
// are expected within -1 to 1.
std::vector<std::uint8_t> encodeVorbis(const std::vector<float>& samples) {
    std::vector<std::uint8_t> out;
    vorbis_info info;
    vorbis_info_init(&info);
    if (vorbis_encode_init_vbr(&info, 1, kSampleRate, kVorbisQuality) != 0) {
        vorbis_info_clear(&info);
        return out;
    }
    vorbis_comment comment;
    vorbis_comment_init(&comment);
    vorbis_dsp_state dsp;
    vorbis_analysis_init(&dsp, &info);
    vorbis_block block;
    vorbis_block_init(&dsp, &block);
    ogg_stream_state stream;
    ogg_stream_init(&stream, kOggSerial);
    ogg_packet header, commentHeader, codebooks;
    vorbis_analysis_headerout(&dsp, &comment, &header, &commentHeader, &codebooks);
    ogg_stream_packetin(&stream, &header);
    ogg_stream_packetin(&stream, &commentHeader);
    ogg_stream_packetin(&stream, &codebooks);
    // The three header packets go in first, in this order. They are flushed, not merely paged out,
    // because Vorbis requires the audio to start on a fresh page.
    ogg_page page;
    while (ogg_stream_flush(&stream, &page)) appendPage(out, page);
    // Moves whatever the encoder has ready into the stream. Analysis gets no packet of its own,
    // since the bitrate stage hands the packets out. pageout gives only pages that are full, so a
    // remainder stays in the stream for the flush at the end.
    auto drain = [&] {
        ogg_packet packet;
        while (vorbis_analysis_blockout(&dsp, &block) == 1) {
            vorbis_analysis(&block, nullptr);
            vorbis_bitrate_addblock(&block);
            while (vorbis_bitrate_flushpacket(&dsp, &packet)) {
                ogg_stream_packetin(&stream, &packet);
                while (ogg_stream_pageout(&stream, &page)) appendPage(out, page);
            }
        }
    };
    // 2500 samples go in as 1024, 1024 and 452. Draining after each piece keeps the encoder from
    // piling up blocks.
    for (std::size_t at = 0; at < samples.size(); at += kVorbisChunk) {
        const int n = static_cast<int>(std::min<std::size_t>(kVorbisChunk, samples.size() - at));
        float** buffer = vorbis_analysis_buffer(&dsp, n);
        std::copy(samples.begin() + static_cast<long>(at), samples.begin() + static_cast<long>(at) + n,
                  buffer[0]);
        vorbis_analysis_wrote(&dsp, n);
        drain();
    }
    // Writing zero samples tells the encoder that no more will come, so it releases the blocks it
    // was holding back and marks the last packet as the end of the stream.
    vorbis_analysis_wrote(&dsp, 0);  // the end of the clip
    drain();
    while (ogg_stream_flush(&stream, &page)) appendPage(out, page);
    // Cleared in reverse order of set-up: the block refers to the dsp state, and the dsp state to
    // info.
    ogg_stream_clear(&stream);
    vorbis_block_clear(&block);
    vorbis_dsp_clear(&dsp);
    vorbis_comment_clear(&comment);
    vorbis_info_clear(&info);
    return out;
}

}  // namespace

std::string pictureFile(const PictureJob& p, int density) {
    return density == 1 ? p.name + ".webp" : p.name + "@" + std::to_string(density) + "x.webp";
}

namespace {
// The tables are smooth and shown enlarged: a dithered palette's grain would show there. The court
// indices are laid over other pictures: the antialiased edge of their paper must stay the paper's
// own colour, or it draws a faint line across every court card. Both stay exactly as drawn;
// everything else may take a palette that cannot be told from its drawing.
bool mayQuantise(const PictureJob& p) {
    return !p.name.starts_with("backgrounds/") && !p.name.starts_with("cards/court_index");
}
}  // namespace

namespace {
// Drawn afresh at each density rather than shrunk, so the small file is as sharp as the large one.
bool writePictureAt(const PictureJob& p, int density, const std::string& outDir) {
    // A side that rounds to 0, such as 0.4 pixels, is raised to 1 so that the surface is never
    // empty.
    int w = std::max(1, static_cast<int>(std::lround(p.width * density)));
    int h = std::max(1, static_cast<int>(std::lround(p.height * density)));
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
    cairo_t* cr = cairo_create(surface);
    // The drawing code works in natural units whatever the density.
    cairo_scale(cr, density, density);
    p.draw(cr);
    // Cairo keeps the first error in the context, so one look after drawing also covers a surface
    // that could not be made. It has to be read before the context is destroyed.
    cairo_status_t drawn = cairo_status(cr);
    cairo_destroy(cr);
    fs::path file = fs::path(outDir) / pictureFile(p, density);
    fs::path tmp = file;
    tmp += ".tmp";
    bool ok =
        drawn == CAIRO_STATUS_SUCCESS && prepare(file) && writeWebp(surface, tmp.string(), mayQuantise(p));
    cairo_surface_destroy(surface);
    // the PNG an older generator wrote would otherwise lie beside the new file
    std::error_code ec;
    fs::remove(fs::path(file).replace_extension(".png"), ec);
    if (!ok) {
        std::fprintf(stderr, "artgen: %s: %s\n", p.name.c_str(), cairo_status_to_string(drawn));
        return false;
    }
    return commit(tmp, file);
}
}  // namespace

bool writePicture(const PictureJob& p, const std::string& outDir) {
    bool ok = true;
    // The call stands before "&& ok" so that one failed density does not keep the others from
    // being written.
    for (int density : p.densities) ok = writePictureAt(p, density, outDir) && ok;
    return ok;
}

// The order matters: the fades come first, the peak is measured on what they leave, and only then
// is the gain applied. A clip without samples counts as a failure.
bool writeSound(const SoundJob& s, const std::string& outDir) {
    std::vector<float> x = s.make();
    if (x.empty()) return false;
    if (!s.loop) {
        // no click at either end
        std::size_t in = std::min<std::size_t>(x.size() / 4, kSampleRate / 1000);
        // At 44100 Hz the fades are 44 samples in and 441 out. The cap of a quarter keeps them
        // from meeting in a short clip: 100 samples get 25 at each end. Under 4 samples both
        // lengths are 0 and the loops, with their divisions, do not run.
        std::size_t out = std::min<std::size_t>(x.size() / 4, kSampleRate / 100);
        for (std::size_t i = 0; i < in; ++i) x[i] *= static_cast<float>(i) / in;
        for (std::size_t i = 0; i < out; ++i) x[x.size() - 1 - i] *= static_cast<float>(i) / out;
    }
    float peak = 0;
    for (float v : x) peak = std::max(peak, std::fabs(v));
    // A peak of 0.5 gives a gain of 1.782, which brings it to 0.891. Silence gets 0 instead of a
    // division by zero.
    double gain = peak > 0 ? kPeak / peak : 0;

    for (float& v : x) v = std::clamp(static_cast<float>(v * gain), -kFullScale, kFullScale);
    std::vector<std::uint8_t> b = encodeVorbis(x);
    if (b.empty()) {
        std::fprintf(stderr, "artgen: cannot encode %s\n", s.name.c_str());
        return false;
    }
    fs::path file = fs::path(outDir) / (s.name + ".ogg");
    std::error_code ec;
    fs::remove(fs::path(file).replace_extension(".wav"), ec);  // an older generator's clip
    fs::path tmp = file;
    tmp += ".tmp";
    if (!prepare(file)) return false;
    {
        // The inner block closes the stream, and so flushes it, before commit renames the file.
        std::ofstream o(tmp, std::ios::binary);
        o.write(reinterpret_cast<const char*>(b.data()), static_cast<std::streamsize>(b.size()));
        if (!o) {
            std::fprintf(stderr, "artgen: cannot write %s\n", tmp.c_str());
            return false;
        }
    }
    return commit(tmp, file);
}

// ---- the check ------------------------------------------------------------------------------------

namespace {

// Collects faults instead of stopping at the first, so one run reports everything that is wrong
// with a folder.
struct Checker {
    fs::path dir;
    int faults = 0;

    void fault(const std::string& what) {
        std::fprintf(stderr, "check: %s\n", what.c_str());
        ++faults;
    }

    // Every density on disk must match the natural size (an override may bring only one, and may
    // be a PNG).
    void picture(const std::string& name, double w, double h) {
        bool found = false;
        for (int density : {1, 2, 3}) {
            const std::string stem = density == 1 ? name : name + "@" + std::to_string(density) + "x";
            for (const char* extension : {".webp", ".png"}) {
                fs::path f = dir / (stem + extension);
                if (!fs::exists(f)) continue;
                found = true;
                // Only the start of the file is needed, as both formats give their size there.
                std::vector<std::uint8_t> head = readAll(f, 64);
                int pixelsW = 0, pixelsH = 0;
                if (!pictureSize(head, pixelsW, pixelsH)) {
                    fault(f.string() + ": neither a WebP nor a PNG picture");
                    continue;
                }
                // Pixels are turned back into natural units. A width of 90.4 at density 3 is
                // written as 271 pixels and comes back as 90.33; rounding moves a side by half a
                // pixel at most, well within the tolerance of 1.
                double pw = pixelsW / static_cast<double>(density);
                double ph = pixelsH / static_cast<double>(density);
                if (std::fabs(pw - w) > 1 || std::fabs(ph - h) > 1)
                    fault(f.filename().string() + ": natural size " + std::to_string(pw) + " x " +
                          std::to_string(ph) + ", expected " + std::to_string(w) + " x " + std::to_string(h));
            }
        }
        if (!found) fault(name + ": missing");
    }

    static bool pictureSize(const std::vector<std::uint8_t>& head, int& w, int& h) {
        static const std::uint8_t sig[8] = {0x89, 'P', 'N', 'G', 0x0d, 0x0a, 0x1a, 0x0a};
        // A PNG has its signature, then the length and type of the IHDR chunk, then width at byte
        // 16 and height at 20, both big-endian. The 24 bytes asked for cover all these reads.
        // Anything else is left to libwebp, which returns 0 if it is no WebP.
        if (head.size() >= 24 && std::equal(sig, sig + 8, head.begin()) &&
            std::string(head.begin() + 12, head.begin() + 16) == "IHDR") {
            w = static_cast<int>(get32be(head, 16));
            h = static_cast<int>(get32be(head, 20));
            return true;
        }
        return WebPGetInfo(head.data(), head.size(), &w, &h) != 0;
    }

    // The clip's samples as 16-bit values: an Ogg Vorbis file decoded, or a WAV override's PCM.
    // False when it is neither, or not mono at the clips' rate (16-bit too, for a WAV).
    bool samples(const std::string& name, std::vector<int>& s) {
        const fs::path ogg = dir / (name + ".ogg");
        // An .ogg file decides the matter: when there is one, a .wav of the same name is not
        // looked at.
        if (fs::exists(ogg)) {
            OggVorbis_File vf;
            if (ov_fopen(ogg.c_str(), &vf) != 0) return false;
            const vorbis_info* info = ov_info(&vf, -1);
            bool format = info && info->channels == 1 && info->rate == kSampleRate;
            char buffer[8192];
            int section = 0;
            // Asks for little-endian, 2-byte, signed samples. ov_read returns a byte count, 0 at
            // the end and a negative number for damaged data, which rejects the clip. With a wrong
            // format the loop does not start.
            for (long got; format && (got = ov_read(&vf, buffer, sizeof buffer, 0, 2, 1, &section)) != 0;) {
                if (got < 0) {
                    format = false;
                    break;
                }
                // char may be signed, so the low byte is masked: bytes 0x80 0x01 make 384, but
                // without the mask the sign bits would swamp the high byte and give -128.
                for (long i = 0; i + 1 < got; i += 2)
                    s.push_back(static_cast<std::int16_t>((buffer[i] & 0xff) | (buffer[i + 1] << 8)));
            }
            // Also closes the file, and is reached after a decoding error too.
            ov_clear(&vf);
            return format;
        }
        std::vector<std::uint8_t> b = readAll(dir / (name + ".wav"));
        // 44 bytes is the smallest plain WAV: 12 for the RIFF header, 24 for the fmt chunk and 8
        // for the data chunk's header. A missing file reads as empty and fails here.
        if (b.size() < 44 || std::string(b.begin(), b.begin() + 4) != "RIFF" ||
            std::string(b.begin() + 8, b.begin() + 12) != "WAVE")
            return false;
        bool format = false;
        // Walks the chunks, skipping those with other tags. The condition guarantees the 8 bytes
        // of tag and length.
        for (std::size_t at = 12; at + 8 <= b.size();) {
            std::string tag(b.begin() + static_cast<long>(at), b.begin() + static_cast<long>(at) + 4);
            std::size_t len = get32le(b, at + 4), body = at + 8;
            // A chunk said to run past the end of the file stops the walk, so the reads below stay
            // inside b.
            if (body + len > b.size()) break;
            if (tag == "fmt ") {
                // Format code 1 is plain PCM; then come one channel, the sample rate and, at
                // offset 14, the bits per sample.
                format = len >= 16 && get16le(b, body) == 1 && get16le(b, body + 2) == 1 &&
                         get32le(b, body + 4) == static_cast<std::uint32_t>(kSampleRate) &&
                         get16le(b, body + 14) == 16;
            } else if (tag == "data") {
                for (std::size_t i = 0; i + 1 < len; i += 2)
                    s.push_back(static_cast<std::int16_t>(get16le(b, body + i)));
            }
            // RIFF pads a chunk of odd length with one byte that its length leaves out: after a
            // length of 5 the next chunk starts 6 bytes past the body.
            at = body + len + (len & 1);
        }
        return format;
    }

    void clip(int index) {
        std::string name = assets::clipName(index);
        std::vector<int> s;
        if (!samples(name, s)) {
            fault(name + ": missing, or not a mono Ogg Vorbis or 16-bit PCM WAV file at 44100 Hz");
            return;
        }
        double seconds = s.size() / static_cast<double>(kSampleRate);
        // At 44100 Hz this allows 882 to 220500 samples. It also turns away an empty clip, which
        // the use of front() and back() below relies on.
        if (seconds < 0.02 || seconds > 5) {
            fault(name + ": " + std::to_string(seconds) + " s long");
            return;
        }
        int peak = 0, clipped = 0, step = 0;
        for (std::size_t i = 0; i < s.size(); ++i) {
            peak = std::max(peak, std::abs(s[i]));
            if (s[i] >= 32767 || s[i] <= -32767) ++clipped;
            // The largest jump between neighbouring samples, kept as the measure for the loop
            // seam.
            if (i) step = std::max(step, std::abs(s[i] - s[i - 1]));
        }
        // The floor of 1 keeps the logarithm finite: silence comes out at about -90 dB and is
        // reported as too quiet.
        double db = 20 * std::log10(std::max(1, peak) / 32768.0);
        // writeSound aims at -1 dBFS. The range around it, peaks of roughly 23198 to 30935, leaves
        // room for what lossy coding does to the peak.
        if (db > -0.5 || db < -3) fault(name + ": peak at " + std::to_string(db) + " dBFS");
        if (clipped) fault(name + ": " + std::to_string(clipped) + " clipped samples");
        int seam = std::abs(s.front() - s.back());
        if (index == assets::kClipAutoWinLoop) {
            // looping: the jump from the last sample back to the first is no larger than a step
            // inside the clip
            if (seam > step) fault(name + ": loop seam jumps " + std::to_string(seam));
        } else if (std::abs(s.front()) > 330 || std::abs(s.back()) > 330) {
            // 330 is about one per cent of full scale. The fades in writeSound bring both ends
            // down to zero before encoding.
            fault(name + ": starts or ends with a click");
        }
    }

    // Tests only that the file is there, not what it holds.
    void file(const std::string& name) {
        if (!fs::exists(dir / name)) fault(name + ": missing");
    }
};

}  // namespace

// Asks for each picture, clip and font by the names and sizes in the asset tables, so an entry
// added to a table's count is checked here without further change. Files that no table names are
// not noticed.
bool checkFolder(const std::string& assetDir) {
    using namespace assets;
    Checker c{assetDir};
    for (int v = 0; v < kFaceCount; ++v) c.picture(faceName(v), kCardWidth, kCardHeight);
    for (int k = 0; k < kCourtsPerSet; ++k) c.picture(courtIndexName(0, k), kCardWidth, kCardHeight);
    // Starts at 1 because the loops above have covered style 0. A style without its own picture
    // for a value is not asked for one.
    for (int st = 1; st < kFaceStyleCount; ++st) {
        for (int v = 0; v < kFaceCount; ++v)
            if (StyleHasOwnPicture(st, v)) c.picture(styledFaceName(st, v), kCardWidth, kCardHeight);
        // The court indices are looked up as values from 40 on, so k = 2 asks about 42.
        for (int k = 0; k < kCourtsPerSet; ++k)
            if (StyleHasOwnPicture(st, 40 + k)) c.picture(courtIndexName(st, k), kCardWidth, kCardHeight);
    }
    for (int s = 0; s < kCourtSetCount; ++s) {
        for (int rank = 0; rank < 3; ++rank) c.picture(courtArtName(s, rank), kCardWidth, kCardHeight);
        c.picture(courtPreviewName(s), kCourtPreviewWidth, kCourtPreviewHeight);
    }
    for (int i = 0; i < kBackCount; ++i) c.picture(backName(i), kCardWidth, kCardHeight);
    for (int i = 0; i < kBackgroundCount; ++i) {
        // A table without a pattern needs no file, so its absence is no fault.
        if (kTableLooks[i].hasPattern) c.picture(backgroundPatternName(i), kBackgroundSize, kBackgroundSize);
    }
    for (int s = 0; s < kSuitCount; ++s) c.picture(dropEffectName(s), kDropEffectWidth, kDropEffectHeight);
    for (int style = 0; style < kDigitStyleCount; ++style) {
        for (int d = 0; d < 10; ++d)
            c.picture(popupDigitName(style, d), kPopupDigitWidth[style], kPopupDigitHeight[style]);
        // The colon is 45 per cent as wide as a digit of its style, in whole units: a digit width
        // of 41 gives 18.45, rounded to 18.
        c.picture(popupColonName(style), std::round(kPopupDigitWidth[style] * 0.45),
                  kPopupDigitHeight[style]);
    }
    for (int d = 0; d < 10; ++d) {
        c.picture(mapDigitName(d), kMapDigitWidth, kMapDigitHeight);
        c.picture(dayDigitName(d), kDayDigitWidth, kDayDigitHeight);
    }
    for (const PictureName& p : kAllSingles) c.picture(std::string(p.name), p.width, p.height);
    for (int i = 0; i < kClipCount; ++i) c.clip(i);
    c.file(std::string(kFontRegular));
    c.file(std::string(kFontBold));
    if (c.faults == 0) std::printf("check: %s is complete\n", assetDir.c_str());
    return c.faults == 0;
}

}  // namespace art
