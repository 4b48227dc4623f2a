// The Arcade progress record "USER_DATAKLONDIKE" as the app loads it at start. A record that
// loads must answer every level and, written back, load again to the same levels; one that does
// not is kept aside and replaced by the default, which loads.
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "FuzzApp.h"
#include "app/SceneManager.h"

namespace {

constexpr const char* kKey = "USER_DATAKLONDIKE";
constexpr const char* kDamagedKey = "USER_DATAKLONDIKE_DAMAGED";

// Every level of every map as loaded: map, level, lock, stars, score.
using Levels = std::vector<std::array<int, 5>>;
Levels LevelsOf(const app::SceneManager& manager) {
    Levels out;
    out.reserve(manager.MapNumber * manager.LevelPerMap);
    for (const auto& [map, list] : manager.AllMapData)
        for (const auto& level : list)
            out.push_back({map, level->Level, level->IsLock, level->Star, level->Score});
    return out;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::App& app = fuzz::TheApp();
    auto& manager = *app::SceneManager::instance;
    auto& prefs = app.tp.platform.prefs;
    const std::string text(reinterpret_cast<const char*>(data), size);
    prefs.DeleteKey(kDamagedKey);
    prefs.SetString(kKey, text);
    manager.LoadUserData();

    const int levels = manager.MapNumber * manager.LevelPerMap;
    if (static_cast<int>(manager.AllMapData.size()) != manager.MapNumber)
        fuzz::Fail("the record did not load to 15 maps");
    const bool damaged = prefs.HasKey(kDamagedKey);
    if (damaged && prefs.GetString(kDamagedKey) != text)
        fuzz::Fail("the damaged record was not kept as it was");
    // Every map's first and last level and a stride through the rest.
    for (int level = 0; level < levels;
         level += level % manager.LevelPerMap == 0 ? manager.LevelPerMap - 1 : 1 + 12) {
        const auto record = manager.GetMapData(level);
        if (!record || record->Level != level % manager.LevelPerMap + 1 || record->Star < 0 ||
            record->Star > 3 || record->Score < 0)
            fuzz::Fail("level " + std::to_string(level) + " has no sound record");
    }

    // A damaged record always leaves the same default behind: its round trip is taken once.
    static bool defaultTripTaken = false;
    if (damaged && std::exchange(defaultTripTaken, true)) return 0;

    // The round trip: what loaded, written again and loaded again, gives the same levels (a number
    // with a leading zero reads as the number and is written without it).
    const Levels loaded = LevelsOf(manager);
    manager.SaveData();
    const std::string written = prefs.GetString(kKey);
    manager.LoadUserData();
    if (prefs.HasKey(kDamagedKey) != damaged || LevelsOf(manager) != loaded)
        fuzz::Fail("the written record does not load the same");
    manager.SaveData();
    if (prefs.GetString(kKey) != written) fuzz::Fail("the record is not written the same twice");
    return 0;
}
