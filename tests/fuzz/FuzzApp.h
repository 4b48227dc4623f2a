#pragma once
// The whole game for fuzz targets, built once per process on the fake backend with an in-memory
// store, past its loading second; readers are then fed from the store as the game feeds them.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "app/Scene.h"
#include "board/BoardCheck.h"
#include "board/DrawCard.h"
#include "board/PlayGameController.h"
#include "board/Table.h"
#include "engine/Compute.h"
#include "support/TestPlatform.h"

namespace fuzz {

// A finding: the message, then abort so libFuzzer keeps the input.
[[noreturn]] inline void Fail(const std::string& what) {
    std::fprintf(stdout, "FINDING: %s\n", what.c_str());
    std::fflush(stdout);
    std::abort();
}

inline constexpr double kPastLoading = 1.1;  // seconds: the loading overlay, then home

struct App {
    testing_support::TestPlatform tp;
    std::unique_ptr<app::Scene> scene;

    App() {
        scene = std::make_unique<app::Scene>(tp.platform);
        Run(kPastLoading);
    }
    void Frame() {
        scene->update(testing_support::kFrame);
        tp.frame();
    }
    void Run(double seconds) {
        for (double t = 0; t < seconds - 1e-9; t += testing_support::kFrame) Frame();
    }
    nlohmann::json State() const { return nlohmann::json::parse(scene->stateJson()); }

    // The board part of the driver's `state` (the keys the board check reads, the same values),
    // taken from the board itself: the whole state line, written and parsed again, costs several
    // times what a fuzz input does.
    nlohmann::json BoardState() const {
        const engine::Compute& compute = *engine::Compute::GetInstance();
        const board::Table& table = *board::Table::GetInstance();
        const board::DrawCard& draw = *board::DrawCard::GetInstance();
        const board::PlayGameController& hud = *board::PlayGameController::GetInstance();
        nlohmann::json j = nlohmann::json::object();
        j["screens"] = nlohmann::json::array();
        if (hud.isShow) j["screens"].push_back("PlayGame");
        j["columns"] = nlohmann::json::array();
        for (const auto& column : compute.Collums) j["columns"].push_back(column);
        j["cardFlip"] = compute.CardFlip;
        j["stock"] = draw.ListCardResult;
        j["waste"] = draw.ListCardDrawed;
        j["moves"] = hud.m_MoveCount;
        j["undo"] = compute.m_Undo.size();
        j["screen"] = nlohmann::json::array({tp.platform.screenWidth(), tp.platform.screenHeight()});
        j["settled"] = !table.IsBoardMoving() && !table.isDealWaiting && !table.isShowAnimation &&
                       !hud.IsAutoCompleting();
        // The check reads the card objects on the game screen only; elsewhere each is a null.
        j["cards"] = nlohmann::json::array();
        for (const auto& card : table.Cards) {
            if (!hud.isShow) {
                j["cards"].push_back(nullptr);
                continue;
            }
            const plat::Vec3 p = card->position();
            j["cards"].push_back({{"value", card->m_Value},
                                  {"collum", card->m_Collum},
                                  {"index", card->m_Index},
                                  {"faceUp", card->IsFlip},
                                  {"x", p.x},
                                  {"y", p.y}});
        }
        return j;
    }

    // Now and then BoardState is held to the state line it stands for, so that the two never part.
    void CheckBoardStateNowAndThen();
};

// Built on first use and kept for the whole run (scripts/fuzz closes the game's stderr with
// -close_fd_mask=2; the sanitizers and libFuzzer still report).
inline App& TheApp() {
    static App* app = new App();
    return *app;
}

inline void App::CheckBoardStateNowAndThen() {
    constexpr unsigned kEvery = 256;
    static unsigned calls = 0;
    if (calls++ % kEvery != 0) return;
    const nlohmann::json board = BoardState();
    const nlohmann::json state = State();
    for (const auto& [key, value] : board.items()) {
        if (key == "screens") {
            const bool playing =
                std::find(state[key].begin(), state[key].end(), "PlayGame") != state[key].end();
            if (playing != !value.empty())
                Fail("the board state and the state line differ on the game screen");
        } else if (key == "cards") {
            for (std::size_t i = 0; i < value.size(); ++i)
                for (const auto& [field, v] : value[i].items())
                    if (state[key][i][field] != v)
                        Fail("the board state and the state line differ on card " + field);
        } else if (state[key] != value) {
            Fail("the board state and the state line differ on " + key);
        }
    }
}

}  // namespace fuzz
