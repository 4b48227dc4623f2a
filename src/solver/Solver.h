#pragma once
#include <array>
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "engine/GameData.h"

namespace solver {

using engine::GameData;

// A position of the game as the engine holds it: every card's place is known, face-down ones too.
struct Position {
    engine::ColumnLists columns;                          // 0..6 tableau, 7..10 foundations, bottom first
    std::array<int, GameData::NUMBER_COLLUM> faceDown{};  // face-down cards at each tableau column's bottom
    std::vector<int> stock;                               // the last card is drawn next
    std::vector<int> waste;                               // the last card is the playable one
    GameData::eModeDraw draw = GameData::eModeDraw::OneCard;

    // The position a deal order of 52 gives: column c from position c(c+1)/2, its top card face up;
    // positions 28..51 the stock in that order.
    static Position FromDealOrder(std::span<const int> order, GameData::eModeDraw draw);
    // A description of what makes the position impossible, or an empty string when it is sound.
    std::string Fault() const;
};

// One step of a line, as the player makes it.
struct Step {
    enum class Kind { Draw, Recycle, Column, Waste };
    Kind kind = Kind::Draw;
    int from = -1;   // Column: the source column 0..10
    int index = -1;  // Column: the index of the run's bottom card in the source
    int to = -1;     // Column, Waste: the destination column 0..10
    int card = -1;   // Column: the run's bottom card; Waste: the card played
};

enum class Verdict { Winnable, NotWinnable, Unknown };

// Why a search gave up (verdict Unknown), or None.
enum class Stop { None, Nodes, Time, Depth, Cancel };

struct Limits {
    static constexpr std::uint64_t kDefaultNodes = 4'000'000;
    static constexpr std::size_t kDefaultTableBytes = std::size_t{64} << 20;

    std::uint64_t nodes = kDefaultNodes;  // positions expanded before giving up
    double seconds = 0;                   // wall-clock budget; 0 for none (the game's own uses)
    double cpuSeconds = 0;                // CPU time of the solving thread; 0 for none (measurements)
    // The transposition table never grows past this; once it is full, new positions are searched
    // without being kept (slower, never less complete).
    std::size_t tableBytes = kDefaultTableBytes;
    // The search's shortcuts; switched off only to show in tests that they lose no win.
    bool safeFoundation = true;  // cards no other card can need go home without branching
    bool pruneShuffles = true;   // no run moved between equal places
    bool emptyForKings = true;   // a column emptied only for a King to go there at once
    bool homeAtOnce = true;      // a top card on a face-up card goes home at once when it can
    // Draw-one stock rules: stock cards go onto stock cards only under a card from elsewhere; a run
    // leaves a face-up card for its twin from the stock only for that card to go home; a stock card
    // goes home at once when the card under it at home is one no card can need; a foundation card
    // follows onto a stock card only once a card that could lie on it is in reach.
    bool stockChains = true;
    bool stockTwins = true;
    bool stockHome = true;
    bool stockFromHome = true;
    // Draw-one with cards home at once: a stock card that covers a series of foundation cards comes
    // with the card that follows onto it, in the same move, as any stock card played does.
    bool coverFollows = true;
    // The win-finder: after `finderAfter` positions, a short search that only looks for wins gets
    // this share of what is left of each budget; 0 turns it off.
    double finderShare = 0.3;
    std::uint64_t finderAfter = 20'000;
    // The finder's depth-first passes; switched off only in tests, to show that its beams' lines
    // are real.
    bool finderPasses = true;
};

struct Result {
    Verdict verdict = Verdict::Unknown;
    std::vector<Step> line;   // Winnable: the steps from the position to the win
    std::uint64_t nodes = 0;  // positions expanded
    double seconds = 0;       // wall-clock time spent
    double cpuSeconds = 0;    // CPU time the solving thread spent
    Stop stop = Stop::None;   // Unknown: the budget that ran out
    bool byFinder = false;    // Winnable: the win-finder found the line
    std::string fault;        // the position was not one of the game's (verdict Unknown)
};

// Decides the position: Winnable with a line, NotWinnable when every reachable position was seen,
// Unknown when a budget ran out or `cancel` became true.
Result Solve(const Position& position, const Limits& limits = {}, const std::atomic<bool>* cancel = nullptr);

// A measurement's budget (`klondike --solve`, the benchmark): `cpuSeconds` of the solving
// thread's CPU time a position and no bound on positions, with the win-finder's share as measured
// best on one second. The game's own uses keep Limits' defaults.
Limits TimedLimits(double cpuSeconds);

const char* VerdictName(Verdict verdict);  // "winnable", "not winnable", "unknown"
const char* StopName(Stop stop);           // "", "nodes", "time", "depth", "cancelled"

// CPU time the calling thread has used, in seconds.
double ThreadCpuSeconds();

}  // namespace solver
