// The saved game of each mode, as the app reads it from the store when a mode opens. The first
// byte picks the mode; the rest is the stored string. A string the reader accepts must be written
// back exactly as stored (with an empty history when its history was dropped), read again to the
// same game, and lay out a sound board.
#include <cstddef>
#include <cstdint>
#include <string>

#include "FuzzApp.h"
#include "app/SceneManager.h"
#include "board/PlayGameController.h"
#include "board/Table.h"
#include "engine/SavedGame.h"

namespace {

using Mode = app::SceneManager::GameMode;
constexpr double kSettle = 0.05;  // seconds of frames after the layout: the board keeps the game

struct Setup {
    Setup() {
        fuzz::App& app = fuzz::TheApp();
        // The game screen up, so the laid-out board is on show and checked on the screen too.
        auto& manager = *app::SceneManager::instance;
        manager.m_GameMode = Mode::Classis;
        board::PlayGameController::GetInstance()->ShowPlayGame();
        app.Run(0.2);
    }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static Setup setup;
    if (size == 0) return 0;
    constexpr Mode kModes[] = {Mode::Classis, Mode::Arcade, Mode::Daily};
    const Mode mode = kModes[data[0] % 3];
    const std::string text(reinterpret_cast<const char*>(data + 1), size - 1);

    fuzz::App& app = fuzz::TheApp();
    auto& manager = *app::SceneManager::instance;
    auto& prefs = app.tp.platform.prefs;
    manager.m_GameMode = mode;
    prefs.SetString(manager.SaveKey(mode), text);
    const auto fields = manager.getDataGameSave(mode);
    if (!fields) return 0;

    // Accepted: the same value written and read again.
    const auto slot = manager.SaveSlot(mode);
    std::string historyDropped;
    const auto game = engine::SavedGame::Read(*fields, slot, nullptr, &historyDropped);
    if (!game) fuzz::Fail("getDataGameSave accepted a string that Read refuses");
    const std::string written = game->Write(slot);
    // A game kept without a history that does not replay differs from its string in field 3 alone.
    std::vector<std::string> expected = *fields;
    if (!historyDropped.empty()) {
        if (!game->History.empty()) fuzz::Fail("a dropped history was kept");
        expected[3].clear();
    }
    std::string expectedText;
    for (std::size_t i = 0; i < expected.size(); ++i) expectedText += (i ? "*" : "") + expected[i];
    if (written != expectedText) fuzz::Fail("an accepted string is not written back as stored: " + written);
    const auto again = engine::SavedGame::Read(engine::SavedGame::Split(written), slot);
    if (!again || again->Write(slot) != written) fuzz::Fail("a written game does not read back the same");

    // The board it lays out is sound, holds the game and keeps it after a few frames.
    board::Table& table = *board::Table::GetInstance();
    if (!table.LoadDataGame(*fields)) fuzz::Fail("the table refuses a game the app accepted");
    app.Run(kSettle);
    app.CheckBoardStateNowAndThen();
    const nlohmann::json state = app.BoardState();
    if (std::string fault = testing_support::BoardFault(state); !fault.empty())
        fuzz::Fail("the laid-out board is unsound: " + fault);
    for (int c = 0; c < engine::GameData::TOTAL_COLLUM; ++c)
        if (state["columns"][c].get<std::vector<int>>() != game->Collums[c])
            fuzz::Fail("column " + std::to_string(c) + " is not laid out as stored");
    if (state["stock"].get<std::vector<int>>() != game->Stock ||
        state["waste"].get<std::vector<int>>() != game->Waste)
        fuzz::Fail("the stock or the waste is not laid out as stored");
    if (state["moves"].get<int>() != game->MoveCount ||
        state["undo"].get<std::size_t>() != game->History.size())
        fuzz::Fail("the move count or the undo history is not laid out as stored");
    return 0;
}
