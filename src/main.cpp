// The game's entry point: the command line, the SDL backend, the frame loop, and in headless runs
// the scripted driver.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <future>
#include <iostream>
#include <memory>
#include <sstream>
#include <string>

#include "app/Scene.h"
#include "driver/Options.h"
#include "driver/ParseText.h"
#include "driver/ScriptDriver.h"
#include "driver/SolveCommand.h"
#include "platform/Platform.h"
#include "platform/Runner.h"
#include "platform/Signals.h"
#include "platform/SqlitePrefStore.h"
#include "platform/sdl/SdlBackend.h"

namespace {

constexpr int kExitNoDisplay = 1;
constexpr int kExitUsage = 2;
constexpr int kHeadlessWidth = 1080;  // a phone's screen, pixels
constexpr int kHeadlessHeight = 1920;
constexpr const char* kPrefsFile = "prefs.sqlite3";

// The store in the data folder; in memory (with a warning) when no folder can be had.
std::unique_ptr<plat::PrefStore> openStore(const std::string& dataDir) {
    std::string folder = dataDir.empty() ? plat::defaultDataDirectory() : dataDir;
    std::error_code ec;
    if (!folder.empty()) std::filesystem::create_directories(folder, ec);
    if (folder.empty() || ec || !std::filesystem::is_directory(folder, ec)) {
        std::fprintf(stderr, "klondike: cannot use the data folder '%s'%s%s; progress will not be kept\n",
                     folder.c_str(), ec ? ": " : "", ec ? ec.message().c_str() : "");
        return std::make_unique<plat::MemoryPrefStore>();
    }
    return std::make_unique<plat::SqlitePrefStore>((std::filesystem::path(folder) / kPrefsFile).string());
}

void storePrefs(plat::PrefStore& store, const driver::Options& options) {
    for (const driver::PrefSetting& pref : options.prefs) {
        if (pref.number)
            store.SetInt(pref.key, *pref.number);
        else
            store.SetString(pref.key, pref.text);
    }
    store.commit();
}

}  // namespace

int main(int argc, char** argv) {
    driver::Options options;
    std::string error;
    if (!driver::Options::parse(argc, argv, options, error)) {
        std::fprintf(stderr, "klondike: %s (see klondike --help)\n", error.c_str());
        return kExitUsage;
    }
    if (options.help) {
        std::fputs(driver::Options::usage(), stdout);
        return 0;
    }
    if (options.solve)
        return driver::RunSolve(options.solveOptions, plat::defaultAssetsDirectory(argv[0]), std::cout);

    // Open the script first, so a missing file fails before anything opens. Stdin is read line by
    // line as the game runs, so a program can drive the game and read each answer.
    std::ifstream scriptFile;
    std::istringstream noScript;
    if (!options.script.empty() && options.script != "-") {
        std::error_code ec;
        if (!std::filesystem::is_directory(options.script, ec)) scriptFile.open(options.script);
        if (!scriptFile.is_open()) {
            std::fprintf(stderr, "klondike: cannot read the script '%s'\n",
                         driver::printable(options.script).c_str());
            return kExitUsage;
        }
    }
    std::istream& script = options.script == "-"  ? std::cin
                           : scriptFile.is_open() ? static_cast<std::istream&>(scriptFile)
                                                  : noScript;
    if (!options.dataDir.empty()) {
        std::error_code ec;
        std::filesystem::create_directories(options.dataDir, ec);
        if (ec || !std::filesystem::is_directory(options.dataDir, ec)) {
            std::fprintf(stderr, "klondike: cannot create the data folder '%s'\n",
                         driver::printable(options.dataDir).c_str());
            return kExitUsage;
        }
    }

    if (!options.headless) plat::sdl::SdlBackend::prepareProcess();
    // The store opens beside the screen: the screen's start waits mostly on the display server,
    // a new store's on the disk.
    std::future<std::unique_ptr<plat::PrefStore>> opening =
        std::async(std::launch::async, openStore, options.dataDir);
    const std::string assets = plat::defaultAssetsDirectory(argv[0]);
    std::unique_ptr<plat::sdl::SdlBackend> backend;
    if (options.headless) {
        backend = plat::sdl::SdlBackend::openOffscreen(options.width ? options.width : kHeadlessWidth,
                                                       options.height ? options.height : kHeadlessHeight,
                                                       assets, error);
        if (!backend) {
            std::fprintf(stderr, "klondike: cannot make the offscreen screen: %s\n", error.c_str());
            return kExitNoDisplay;
        }
    } else {
        backend = plat::sdl::SdlBackend::openWindow(
            options.width ? options.width : plat::sdl::SdlBackend::kDefaultWidth,
            options.height ? options.height : plat::sdl::SdlBackend::kDefaultHeight, assets, options.renderer,
            error);
        if (!backend) {
            std::fprintf(stderr,
                         "klondike: no display to open a window on (%s); --headless runs without one\n",
                         error.c_str());
            return kExitNoDisplay;
        }
    }

    backend->traceStart = options.traceStart;
    std::unique_ptr<plat::PrefStore> store = opening.get();
    storePrefs(*store, options);
    plat::Platform platform(*backend, std::move(store), assets);
    if (options.seed) platform.random.seed(*options.seed);
    if (options.today) platform.calendar.setOverride(*options.today);
    platform.keys.debugKeys = options.debug;

    plat::Runner runner(platform, [](plat::Platform& p) { return std::make_unique<app::Scene>(p); });
    if (!options.headless) {
        runner.continuousRendering = options.continuous;
        runner.runWindowed();
        runner.shutdown();
        return 0;
    }
    // Headless, nothing polls SDL's own quit event while the driver waits for a line: the game
    // takes the two signals itself (a window gets them from SDL as a quit event).
    plat::catchQuitSignals();
    driver::ScriptDriver driver(platform, runner, options.outDir, std::cout, std::cerr);
    return driver.run(script);
}
