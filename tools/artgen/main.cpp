// artgen: draws every picture and synthesises every clip the game uses.
//
//   artgen --out DIR [--font-dir DIR] [--jobs N] [--only PREFIX]...   generate into DIR
//          [--sheets SHEETDIR] [--no-generate]                       contact sheets of DIR
//   artgen --check DIR                                               verify a finished folder
//   artgen --list                                                    print every name

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <vector>

#ifdef __linux__
#include <sched.h>
#endif

#include "Artgen.h"
#include "Tools.h"

#ifndef ARTGEN_FONT_DIR
#define ARTGEN_FONT_DIR "/usr/share/fonts/truetype/dejavu"
#endif

namespace fs = std::filesystem;

namespace {

struct Options {
    std::string out, fontDir = ARTGEN_FONT_DIR, sheets, check;
    std::vector<std::string> only;
    unsigned jobs = 0;
    bool generate = true;
    bool list = false;
};

// After a whole run: the pictures and clips of an older generator (another format, a picture no
// longer drawn) would ship unused. The build copies the fonts and the overrides in afterwards.
void removeStale(const art::Catalogue& cat, const std::string& out) {
    std::set<fs::path> written;
    for (const auto& p : cat.pictures)
        for (int density : p.densities) written.insert(fs::path(out) / art::pictureFile(p, density));
    for (const auto& s : cat.sounds) written.insert(fs::path(out) / (s.name + ".ogg"));
    std::error_code ec;
    std::vector<fs::path> stale;
    for (const auto& e : fs::recursive_directory_iterator(out, ec)) {
        const std::string extension = e.path().extension().string();
        const bool ours =
            extension == ".webp" || extension == ".png" || extension == ".ogg" || extension == ".wav";
        if (e.is_regular_file() && ours && !written.count(e.path())) stale.push_back(e.path());
    }
    for (const fs::path& file : stale) fs::remove(file, ec);
    if (!stale.empty()) std::fprintf(stderr, "artgen: removed %zu files it no longer writes\n", stale.size());
}

void usage() {
    std::fprintf(stderr,
                 "usage: artgen --out DIR [--font-dir DIR] [--jobs N] [--only PREFIX]... [--sheets DIR] "
                 "[--no-generate]\n       artgen --check DIR\n       artgen --list\n");
}

bool parse(int argc, char** argv, Options& o) {
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        auto value = [&](std::string& into) {
            if (i + 1 >= argc) return false;
            into = argv[++i];
            return true;
        };
        std::string v;
        if (a == "--out") {
            if (!value(o.out)) return false;
        } else if (a == "--font-dir") {
            if (!value(o.fontDir)) return false;
        } else if (a == "--sheets") {
            if (!value(o.sheets)) return false;
        } else if (a == "--check") {
            if (!value(o.check)) return false;
        } else if (a == "--only") {
            if (!value(v)) return false;
            o.only.push_back(v);
        } else if (a == "--jobs") {
            if (!value(v)) return false;
            o.jobs = static_cast<unsigned>(std::strtoul(v.c_str(), nullptr, 10));
        } else if (a == "--no-generate") {
            o.generate = false;
        } else if (a == "--list") {
            o.list = true;
        } else {
            return false;
        }
    }
    return o.list || !o.check.empty() || !o.out.empty();
}

// The processors this run may use (a taskset or container limit counts, unlike
// hardware_concurrency).
unsigned processors() {
#ifdef __linux__
    cpu_set_t set;
    if (sched_getaffinity(0, sizeof set, &set) == 0 && CPU_COUNT(&set) > 0)
        return static_cast<unsigned>(CPU_COUNT(&set));
#endif
    return std::max(1u, std::thread::hardware_concurrency());
}

bool wanted(const Options& o, const std::string& name) {
    if (o.only.empty()) return true;
    for (const auto& p : o.only)
        if (name.compare(0, p.size(), p) == 0) return true;
    return false;
}

}  // namespace

int main(int argc, char** argv) {
    Options opt;
    if (!parse(argc, argv, opt)) {
        usage();
        return 2;
    }
    if (!opt.check.empty()) return art::checkFolder(opt.check) ? 0 : 1;

    art::Catalogue cat;
    art::addCards(cat);
    art::addBackgrounds(cat);
    art::addInterface(cat);
    art::addSounds(cat);

    if (opt.list) {
        for (const auto& p : cat.pictures)
            for (int density : p.densities) std::printf("%s\n", art::pictureFile(p, density).c_str());
        for (const auto& s : cat.sounds) std::printf("%s.ogg\n", s.name.c_str());
        return 0;
    }

    std::string error;
    if (!art::loadFonts(opt.fontDir, &error)) {
        std::fprintf(stderr, "artgen: %s\n", error.c_str());
        return 1;
    }

    int status = 0;
    if (opt.generate) {
        // One list of jobs: the sounds first (they are the longest single jobs), then the pictures
        // from the largest down, so the threads finish close together.
        std::vector<std::function<bool()>> jobs;
        for (const auto& s : cat.sounds)
            if (wanted(opt, s.name)) jobs.push_back([&, sp = &s] { return art::writeSound(*sp, opt.out); });
        std::vector<const art::PictureJob*> pics;
        for (const auto& p : cat.pictures)
            if (wanted(opt, p.name)) pics.push_back(&p);
        std::stable_sort(pics.begin(), pics.end(), [](const art::PictureJob* a, const art::PictureJob* b) {
            return a->width * a->height > b->width * b->height;
        });
        for (const auto* p : pics) jobs.push_back([&, p] { return art::writePicture(*p, opt.out); });

        auto start = std::chrono::steady_clock::now();
        unsigned threads = opt.jobs ? opt.jobs : processors();
        std::atomic<std::size_t> next{0};
        std::atomic<int> failures{0};
        std::vector<std::thread> pool;
        for (unsigned t = 0; t < threads; ++t)
            pool.emplace_back([&] {
                for (std::size_t i; (i = next.fetch_add(1)) < jobs.size();)
                    if (!jobs[i]()) failures.fetch_add(1);
            });
        for (auto& th : pool) th.join();
        double secs = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        std::fprintf(stderr, "artgen: %zu files in %.1f s on %u threads\n", jobs.size(), secs, threads);
        if (failures) {
            std::fprintf(stderr, "artgen: %d files failed\n", failures.load());
            status = 1;
        }
        if (status == 0 && opt.only.empty()) removeStale(cat, opt.out);
    }
    if (status == 0 && !opt.sheets.empty() && !art::writeContactSheets(opt.out, opt.sheets)) status = 1;
    art::releaseFonts();
    return status;
}
