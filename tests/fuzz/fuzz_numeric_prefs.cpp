// The numeric preferences as the game starts on them: each key holds nothing, an int of any size
// or a text (a number written as text by another version, a word, junk). The game built once reads
// them again as its first frame does (the hand and the draw mode, the sound, the table, the card
// back and faces, the orientation lock, the calendar's year keys, the pickers' locks) and deals a
// first game; every getter answers within its range and the deal is sound.
#include <cstddef>
#include <cstdint>
#include <string>

#include "FuzzApp.h"
#include "FuzzInput.h"
#include "app/BackGroundController.h"
#include "app/CardFaceController.h"
#include "app/CardPackController.h"
#include "app/DailyController.h"
#include "app/MainSettingController.h"
#include "app/SceneManager.h"
#include "board/GameControl.h"
#include "board/SoundManager.h"
#include "board/Table.h"
#include "engine/Compute.h"
#include "engine/GameData.h"

namespace {

constexpr const char* kKeys[] = {"CARD_BACK",    "CARD_FACE",       "BACK_GROUND", "HAND_MODE",
                                 "ORIENT_MODE",  "GAME_MODE",       "CF_REWARD",   "BG_REWARD",
                                 "CB_REWARD",    "LevelMax",        "BEST_SCORE",  "IS_OFF_MUSIC",
                                 "FirstInstall", "KEY_CURRENT_YEAR"};

// A number as another writer might have stored it as text.
std::string NumberText(fuzz::Input& in) {
    switch (in.Byte() % 4) {
        case 0:
            return std::to_string(in.Int());
        case 1:
            return " " + std::to_string(in.Int() % 10);
        case 2:
            return std::to_string(in.Int()) + "999999999999";
        default:
            return in.Text();
    }
}

// What creation stores before anything reads: the defaults of missing keys (the scene manager's)
// and the sound switch in its normal form (the sound manager's, made again and put back).
void StoreCreationDefaults(plat::PrefStore& prefs) {
    for (const char* key : {"CARD_BACK", "CARD_FACE", "BACK_GROUND"})
        if (!prefs.HasKey(key)) prefs.SetInt(key, 0);
    for (const char* key : {"HAND_MODE", "ORIENT_MODE"})
        if (!prefs.HasKey(key)) prefs.SetInt(key, 1);
    board::SoundManager* const sound = board::SoundManager::instance;
    { board::SoundManager normalising; }
    board::SoundManager::instance = sound;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::App& app = fuzz::TheApp();
    auto& prefs = app.tp.platform.prefs;
    fuzz::Input in(data, size);
    for (const char* key : kKeys) {
        switch (in.Byte() % 4) {
            case 0:
                prefs.DeleteKey(key);
                break;
            case 1:
                prefs.SetInt(key, in.Int());
                break;
            case 2:
                prefs.SetInt(key, static_cast<std::int8_t>(in.Byte()));
                break;
            default:
                prefs.SetString(key, NumberText(in));
                break;
        }
    }
    // The stored values as creation and the first frame apply them.
    StoreCreationDefaults(prefs);
    auto& manager = *app::SceneManager::instance;
    board::GameControl& gameControl = *board::GameControl::Instance;
    board::Table& table = *board::Table::GetInstance();
    gameControl.InitGameData(engine::GameData::eScreen::Portrait, false);
    board::GameControl::ApplyDrawMode();
    board::SoundManager::instance->ApplyVolume();
    gameControl.ChangeBG(gameControl.GetBackGround());
    table.ChangeCardBack(gameControl.GetCardBack());
    table.ChangeFaceStyle(manager.FaceStyle());
    app::MainSettingController::checkOrientOnLoad();
    app::DailyController::instance->ReadCalendar();
    app::CardPackController::instance->CheckUnlock();
    app::CardFaceController::instance->CheckUnlock();
    app::BackGroundController::instance->CheckUnlock();
    engine::Compute::GetInstance()->Reset();  // a fresh engine, as at creation
    table.InitTable();
    app.Frame();

    auto within = [](int value, int low, int high) { return value >= low && value <= high; };
    if (!within(manager.GetCardBack(), 0, 1000) || !within(manager.GetCardFace(), 0, 1000) ||
        !within(manager.GetBackGround(), 0, 1000))
        fuzz::Fail("a cosmetic index out of its range");
    if (manager.GetCardFaceNum() < 0 || manager.GetBGNum() < 0 || manager.GetCardPackNum() < 0)
        fuzz::Fail("a reward counter below zero");
    // The first deal waits in the stock behind home until a mode opens: the rules' lists are checked.
    app.CheckBoardStateNowAndThen();
    if (std::string fault = testing_support::BoardFault(app.BoardState(), true); !fault.empty())
        fuzz::Fail("the first deal is unsound: " + fault);
    return 0;
}
