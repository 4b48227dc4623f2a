// The monkey: the headless game, as `klondike --headless` runs it, driven by a seeded stream of
// random script lines: taps, drags, stock taps, card taps and drags, key presses (Back, and the
// debug key C, a lost game; with --win-keys also X, a win, and Z, the auto-complete offer), clicks of every
// control name the screens carry (shown or not), turns between portrait and landscape and waits of 0 to 1 s,
// through every screen. After every line it checks the board (tests/board/BoardCheck.h: every card once, in
// its slot, faces as counted, runs and foundations in order, on the screen while the board has settled) and,
// on a settled board that shows a legal move, that the move is accepted. The sanitizers of the test build
// catch the rest.
//
//   klondike_monkey EVENTS SEED [--script FILE] [--no-quit] [--win-keys] [--played]
//
// Every line it ran is written to FILE (default monkey-SEED.txt) as it runs, so a failing seed
// replays with `klondike --headless --debug --seed SEED --today 2026-03-15 --data-dir EMPTY --script FILE`
// (`scripts/monkey --replay SEED FILE` does it, one game run per part between quits).
// Now and then it quits the game on purpose (home's quit button, the back key on the bare home
// screen): the game starts again over the same store and must find its saved games unchanged. A
// quit from any other press is a finding.
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>
#include <nlohmann/json.hpp>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "app/Scene.h"
#include "board/BoardCheck.h"
#include "driver/ParseText.h"
#include "driver/ScriptDriver.h"
#include "engine/CardValue.h"
#include "engine/SavedGame.h"
#include "platform/Platform.h"
#include "platform/Runner.h"
#include "platform/SqlitePrefStore.h"
#include "platform/sdl/SdlBackend.h"

namespace {

using nlohmann::json;
constexpr plat::Date kToday{2026, 3, 15};
constexpr int kCheckMoveEvery = 15;  // events between two checks that a legal move is accepted
const char* const kRestartMark = "# the game quit; it starts again with --seed ";
constexpr int kQuitOneIn = 10;  // a quit control is pressed one time in this many it could be

struct Shape {
    int w, h;
};
constexpr Shape kShapes[] = {{1080, 1920}, {1920, 1080}, {1080, 2160},
                             {2160, 1080}, {1536, 2048}, {720, 1280}};

// Every operation a control of the scene is bound to, shown or not.
void Operations(const plat::UINode& node, std::set<std::string>& out) {
    if (node.button && !node.button->operation.empty()) out.insert(node.button->operation);
    for (const auto& child : node.children()) Operations(*child, out);
}

bool Has(const json& state, const char* screen) {
    for (const auto& name : state["screens"])
        if (name == screen) return true;
    return false;
}

// A move the rules accept on this board: card, destination column. Waste top and face-up
// tableau cards onto a foundation or a tableau column.
struct Move {
    int card = -1, column = -1;
};
std::vector<Move> LegalMoves(const json& state) {
    std::vector<Move> moves;
    const auto& columns = state["columns"];
    auto accepts = [&](int column, int card, bool single) {
        const std::vector<int> pile = columns[column].get<std::vector<int>>();
        if (column >= 7) {
            if (!single) return false;
            return pile.empty() ? engine::IsAce(card) : engine::BuildsUp(pile.back(), card);
        }
        return pile.empty() ? card / 4 == 12 : engine::BuildsDown(pile.back(), card);
    };
    auto tryCard = [&](int card, int from, bool single) {
        for (int c = 0; c < 11; ++c)
            if (c != from && accepts(c, card, single)) moves.push_back({card, c});
    };
    const auto waste = state["waste"].get<std::vector<int>>();
    if (!waste.empty()) tryCard(waste.back(), -1, true);
    for (int c = 0; c < 7; ++c) {
        const auto pile = columns[c].get<std::vector<int>>();
        const int down = state["cardFlip"][c].get<int>();
        for (int i = down; i < static_cast<int>(pile.size()); ++i) {
            // A King already at the bottom of a column has nowhere better to go.
            if (i == 0 && pile[i] / 4 == 12) continue;
            tryCard(pile[i], c, i + 1 == static_cast<int>(pile.size()));
        }
    }
    return moves;
}

class Monkey {
public:
    Monkey(std::uint64_t seed, std::string scriptPath) : seed_(seed), rng_(seed), script_(scriptPath) {}

    int Run(long events, const char* argv0) {
        assets_ = plat::defaultAssetsDirectory(argv0);
        std::string error;
        backend_ = plat::sdl::SdlBackend::openOffscreen(1080, 1920, assets_, error);
        if (!backend_) {
            std::cerr << "monkey: no offscreen screen: " << error << "\n";
            return 2;
        }
        dir_ = std::filesystem::temp_directory_path() /
               ("klondike-monkey-" + std::to_string(getpid()) + "-" + std::to_string(seed_));
        std::filesystem::remove_all(dir_);
        std::filesystem::create_directories(dir_);
        if (played_) SeedPlayedStore();
        Open();
        Operations(game_->platform->canvas.root(), operations_);
        Operations(game_->platform->canvas.overlay(), operations_);
        operations_.erase("ButtonBackClick");  // home's quit: chosen on purpose, now and then

        int status = 0;
        last_ = State();
        for (long n = 0; n < events && status == 0; ++n) {
            if (Has(last_, "PlayGame")) ++onGame_;
            const std::string line = NextLine(last_);
            status = Step(line, n);
            if (status == 0 && n % kCheckMoveEvery == 0) status = CheckLegalMove(n);
        }
        game_->driver->finish();
        game_.reset();
        std::filesystem::remove_all(dir_);
        if (status == 0)
            std::cout << "monkey: seed " << seed_ << ": " << events << " events, " << lines_ << " lines, "
                      << movesChecked_ << " legal moves checked, " << restarts_ << " quits and restarts, "
                      << onGame_ << " events on the game screen, Arcade levels up to " << highestLevel_
                      << ", screens and panels seen: " << ScreensSeen() << "\n";
        return status;
    }

private:
    // One run of the game, from its start to its quit, over the monkey's store and screen.
    struct Game {
        std::unique_ptr<plat::Platform> platform;
        std::unique_ptr<plat::Runner> runner;
        std::unique_ptr<driver::ScriptDriver> driver;
    };

    void Open() {
        game_ = std::make_unique<Game>();
        game_->platform = std::make_unique<plat::Platform>(
            *backend_, std::make_unique<plat::SqlitePrefStore>((dir_ / "prefs.sqlite3").string()), assets_);
        game_->platform->random.seed(seed_ + static_cast<std::uint64_t>(restarts_));
        game_->platform->calendar.setOverride(kToday);
        game_->platform->keys.debugKeys = true;  // C, X and Z: a lost game, a win, the auto-complete offer
        game_->runner = std::make_unique<plat::Runner>(
            *game_->platform, [](plat::Platform& p) { return std::make_unique<app::Scene>(p); });
        game_->driver = std::make_unique<driver::ScriptDriver>(*game_->platform, *game_->runner,
                                                               (dir_ / "shots").string(), out_, err_);
        game_->driver->start();
    }

    // A player's Arcade progress: the first map won with three stars, the second one's first two
    // levels open, so the later levels, the map's pages and the gifts are in reach.
    void SeedPlayedStore() {
        std::string record;
        for (int map = 0; map < 15; ++map) {
            record += "*";
            for (int level = 0; level < 20; ++level)
                record += map == 0 ? "+1-3-95" : map == 1 && level < 2 ? "+1-0-0" : "+0-0-0";
        }
        {
            plat::SqlitePrefStore store((dir_ / "prefs.sqlite3").string());
            store.SetString("USER_DATAKLONDIKE", record);
            store.SetInt("LevelMax", 21);
            store.commit();
        }
        // The replay starts from the same store (scripts/monkey --replay looks for it).
        std::filesystem::copy_file(dir_ / "prefs.sqlite3", scriptName_ + ".store",
                                   std::filesystem::copy_options::overwrite_existing);
    }

    // The stored games, as the game left them.
    std::string StoredGames() {
        std::string all;
        for (const char* key : {"DATA_GAME_CLASSIS", "DATA_GAME_ARCADE", "DATA_GAME_DAILY"}) {
            out_.str("");
            game_->driver->line(std::string("getpref ") + key);
            all += out_.str();
        }
        return all;
    }

    // The game quit on a control that quits: it starts again over the same store, as a player
    // opens it again, and must find every saved game as it left it.
    std::string Restart() {
        ++restarts_;
        game_->driver->finish();
        const std::string before = StoredGames();
        game_.reset();
        Open();
        if (const std::string after = StoredGames(); after != before)
            return "the stored games changed over a quit and a start:\n" + before + "became\n" + after;
        return {};
    }

    // Whether the line presses a control that quits the game: home's quit button (where the hit test
    // finds it, grown tap area and all) or the back key on the bare home screen.
    bool AimsAtQuit(const std::string& line, const json& state) {
        std::istringstream words(line);
        std::string command;
        words >> command;
        if (command == "key") return line == "key Back" && BareHome(state);
        if (command == "click") return line == "click ButtonBackClick";
        float x = 0, y = 0;
        if (command == "tap") {
            words >> x >> y;
        } else if (command == "drag") {
            float x1 = 0, y1 = 0;
            words >> x1 >> y1 >> x >> y;
        } else {
            return false;
        }
        plat::Canvas& canvas = game_->platform->canvas;
        canvas.layout();
        const plat::UINode* node = canvas.hitTest({x, y});
        return node && node->button && node->button->operation == "ButtonBackClick";
    }

    static bool BareHome(const json& state) {
        return Has(state, "Home") && !Has(state, "Daily") && !Has(state, "Trophy") && !Has(state, "Rate");
    }

    json State() {
        out_.str("");
        game_->driver->line("state");
        const std::string text = out_.str();
        json state = json::parse(text);
        for (const auto& name : state["screens"]) seen_.insert(name.get<std::string>());
        for (const char* shown : {"popup", "lost", "autoOffer", "interstitial"})
            if (state.value(shown, false)) seen_.insert(shown);
        if (const int level = state.value("level", -1); level > highestLevel_) highestLevel_ = level;
        return state;
    }

    // Runs a line, records it, and checks the board after it; the state it leaves is last_.
    int Step(const std::string& line, long n) {
        script_ << line << "\n" << std::flush;
        ++lines_;
        const bool aimsAtQuit = AimsAtQuit(line, last_);
        const std::string why = game_->driver->line(line);
        if (!why.empty()) return Finding(n, line, "the driver refused a line it offered: " + why);
        if (game_->driver->quitting()) {
            if (!aimsAtQuit) return Finding(n, line, "the game quit");
            script_ << kRestartMark << (seed_ + static_cast<std::uint64_t>(restarts_) + 1) << " --size "
                    << backend_->screenWidth() << "x" << backend_->screenHeight() << "\n"
                    << std::flush;
            if (std::string fault = Restart(); !fault.empty()) return Finding(n, line, fault);
        }
        last_ = State();
        if (std::string fault = testing_support::BoardFault(last_); !fault.empty())
            return Finding(n, line, fault);
        if (std::string fault = StoredGameFault(last_); !fault.empty()) return Finding(n, line, fault);
        return 0;
    }

    // The game's own complaints (a saved game it wrote and then refused), and the saved game of
    // the mode being played, which the reader must take back whole, history and all.
    std::string StoredGameFault(const json& state) {
        const std::string said = gameErr_.str();
        gameErr_.str("");
        for (std::size_t at = 0; at < said.size();) {
            const std::size_t end = said.find('\n', at);
            const std::string l = said.substr(at, end == std::string::npos ? std::string::npos : end - at);
            at = end == std::string::npos ? said.size() : end + 1;
            if (l.find("damaged") != std::string::npos ||
                l.find("without its undo history") != std::string::npos)
                return "the game said: " + l;
        }
        if (!state.value("settled", false)) return {};
        const std::string mode = state["mode"].get<std::string>();
        const char* key = mode == "Classis"  ? "DATA_GAME_CLASSIS"
                          : mode == "Arcade" ? "DATA_GAME_ARCADE"
                          : mode == "Daily"  ? "DATA_GAME_DAILY"
                                             : nullptr;
        if (!key) return {};
        out_.str("");
        game_->driver->line(std::string("getpref ") + key);
        std::string text = out_.str().substr(std::strlen(key) + 1);
        if (!text.empty() && text.back() == '\n') text.pop_back();
        if (text.empty()) return {};
        const auto slot = mode == "Classis"  ? engine::SavedGame::Slot::Classic
                          : mode == "Arcade" ? engine::SavedGame::Slot::Arcade
                                             : engine::SavedGame::Slot::Daily;
        std::string why, dropped;
        if (!engine::SavedGame::Read(engine::SavedGame::Split(text), slot, &why, &dropped))
            return "the stored " + mode + " game is refused: " + why;
        if (!dropped.empty()) return "the stored " + mode + " game's history is refused: " + dropped;
        return {};
    }

public:
    std::ostringstream gameErr_;  // what the game writes to std::cerr

private:
    int Finding(long n, const std::string& line, const std::string& what) {
        std::cout << "FINDING: seed " << seed_ << ", event " << n << " (" << line << "): " << what << "\n"
                  << "replay: klondike --headless --seed " << seed_
                  << " --debug --today 2026-03-15 --data-dir EMPTY-DIR --script " << ScriptName() << "\n"
                  << "  (with quits in it: scripts/monkey --replay " << seed_ << " " << ScriptName() << ")\n";
        return 1;
    }

    std::string ScriptName() const { return scriptName_; }

    // Once the board has settled with the game screen alone on show, a legal move is taken.
    int CheckLegalMove(long n) {
        json state = last_;
        if (!Has(state, "PlayGame") || state["screens"].size() != 1 || state["popup"] == true ||
            state["lost"] == true || state["interstitial"] == true)
            return 0;
        for (int wait = 0; wait < 8 && !state["settled"].get<bool>(); ++wait) {
            if (int s = Step("wait 0.5", n); s != 0) return s;
            state = last_;
        }
        if (!state["settled"].get<bool>() || state["autoOffer"] == true) return 0;
        const std::vector<Move> moves = LegalMoves(state);
        if (moves.empty()) return 0;
        const Move move = moves[Pick(moves.size())];
        // A short block (an undo's 0.2 s) passes; a settled board that stays blocked is a fault.
        for (int wait = 0; wait < 6 && !state["cards"][move.card]["tap"].get<bool>(); ++wait) {
            if (int s = Step("wait 0.5", n); s != 0) return s;
            state = last_;
            if (!Has(state, "PlayGame") || state["screens"].size() != 1 || !state["settled"].get<bool>())
                return 0;
        }
        if (!state["cards"][move.card]["tap"].get<bool>())
            return Finding(
                n, "dragcard",
                "card " + std::to_string(move.card) + " of a legal move takes no touch on a settled board");
        const std::string line = "dragcard " + std::to_string(move.card) + " " + std::to_string(move.column);
        if (int s = Step(line, n); s != 0) return s;
        if (int s = Step("wait 0.6", n); s != 0) return s;
        ++movesChecked_;
        const json& after = last_;
        const auto column = after["columns"][move.column].get<std::vector<int>>();
        if (std::find(column.begin(), column.end(), move.card) == column.end())
            return Finding(n, line,
                           "a legal move was refused: card " + std::to_string(move.card) + " onto column " +
                               std::to_string(move.column));
        return 0;
    }

    std::size_t Pick(std::size_t count) {
        return std::uniform_int_distribution<std::size_t>(0, count - 1)(rng_);
    }
    int Int(int low, int high) { return std::uniform_int_distribution<int>(low, high)(rng_); }
    std::string Seconds(double low, double high) {
        char text[32];
        std::snprintf(text, sizeof text, "%.3f", std::uniform_real_distribution<double>(low, high)(rng_));
        return text;
    }

    // A point of the screen off home's quit button.
    std::string Point(const json& state) {
        const int w = state["screen"][0].get<int>(), h = state["screen"][1].get<int>();
        for (;;) {
            const int x = Int(0, w - 1), y = Int(0, h - 1);
            bool onQuit = false;
            for (const auto& c : state["controls"]) {
                if (c["name"] != "ButtonBackClick") continue;
                const int cx = c["x"].get<int>(), cy = c["y"].get<int>();
                onQuit = onQuit || (x >= cx - 2 && x <= cx + c["w"].get<int>() + 2 && y >= cy - 2 &&
                                    y <= cy + c["h"].get<int>() + 2);
            }
            if (!onQuit) return std::to_string(x) + " " + std::to_string(y);
        }
    }

    std::string NextLine(const json& state) {
        const int roll = Int(0, 99);
        if (roll < 25) {  // a shown control
            // Home's quit is left out but now and then: the game starts again after it.
            const bool quitToo = Int(1, kQuitOneIn) == 1 && quits_;
            std::vector<json> controls;
            for (const auto& c : state["controls"])
                if (quitToo || c["name"] != "ButtonBackClick") controls.push_back(c);
            if (!controls.empty()) {
                const json& c = controls[Pick(controls.size())];
                std::string line = "click " + c["name"].get<std::string>();
                if (c.contains("n")) line += " " + std::to_string(c["n"].get<int>());
                return line;
            }
        }
        if (roll < 33 && !operations_.empty()) {  // any control name, shown or not
            auto it = operations_.begin();
            std::advance(it, static_cast<long>(Pick(operations_.size())));
            return "click " + *it;
        }
        if (roll < 45) return "tap " + Point(state);
        if (roll < 52) return "drag " + Point(state) + " " + Point(state) + " " + Seconds(0, 0.6);
        if (Has(state, "PlayGame")) {
            if (roll < 60) return "dragcard " + std::to_string(Int(0, 51)) + " " + std::to_string(Int(0, 10));
            if (roll < 66) return "tapcard " + std::to_string(Int(0, 51));
            if (roll < 72) return "tapstock";
        }
        if (roll < 80) {
            // The back key; on the bare home screen, where it quits the game, only now and then.
            // X and Z fake a win and the auto-complete offer on any board, a state play never
            // reaches (a win show over an unfinished game): only with --win-keys.
            const char* keys[] = {"Back", "Back", "Back", "Left", "Right", "C", "X", "Z"};
            const char* key = keys[Pick(winKeys_ ? 8 : 6)];
            if (std::string(key) == "Back" && BareHome(state) && (Int(1, kQuitOneIn) != 1 || !quits_))
                key = "Left";
            return std::string("key ") + key;
        }
        if (roll < 84) {
            const Shape s = kShapes[Pick(std::size(kShapes))];
            return "resize " + std::to_string(s.w) + " " + std::to_string(s.h);
        }
        if (roll < 88) return "wait 0";
        return "wait " + Seconds(0, 1);
    }

    std::string ScreensSeen() const {
        std::string out;
        for (const auto& s : seen_) out += (out.empty() ? "" : " ") + s;
        return out;
    }

public:
    std::string scriptName_;
    bool quits_ = true;     // off (--no-quit) for a play that one run of the game replays whole
    bool winKeys_ = false;  // the debug keys X and Z too (--win-keys)
    bool played_ = false;   // the store starts with Arcade progress (--played)

private:
    std::uint64_t seed_;
    std::mt19937_64 rng_;
    std::string assets_;
    std::filesystem::path dir_;
    std::unique_ptr<plat::sdl::SdlBackend> backend_;
    std::unique_ptr<Game> game_;
    json last_;  // the state after the last line
    long restarts_ = 0;
    int highestLevel_ = -1;
    long onGame_ = 0;
    std::ofstream script_;
    std::ostringstream out_, err_;
    std::set<std::string> operations_;
    std::set<std::string> seen_;
    long lines_ = 0;
    long movesChecked_ = 0;
};

}  // namespace

int main(int argc, char** argv) {
    long events = 0;
    std::uint64_t seed = 0;
    bool ok = argc >= 3 && driver::parseNumber(std::string_view(argv[1]), events) && events >= 0 &&
              driver::parseNumber(std::string_view(argv[2]), seed);
    std::string script = "monkey-" + std::to_string(seed) + ".txt";
    bool quits = true, winKeys = false, played = false;
    for (int i = 3; ok && i < argc; ++i) {
        const std::string option = argv[i];
        if (option == "--script" && i + 1 < argc)
            script = argv[++i];
        else if (option == "--no-quit")
            quits = false;
        else if (option == "--win-keys")
            winKeys = true;
        else if (option == "--played")
            played = true;
        else
            ok = false;
    }
    if (!ok) {
        std::cerr
            << "usage: klondike_monkey EVENTS SEED [--script FILE] [--no-quit] [--win-keys] [--played]\n";
        return 2;
    }
    Monkey monkey(seed, script);
    monkey.scriptName_ = script;
    monkey.quits_ = quits;
    monkey.winKeys_ = winKeys;
    monkey.played_ = played;
    std::streambuf* err = std::cerr.rdbuf(monkey.gameErr_.rdbuf());  // read by the checks
    const int status = monkey.Run(events, argv[0]);
    std::cerr.rdbuf(err);
    return status;
}
