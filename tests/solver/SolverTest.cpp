// The solver's verdicts: crafted positions, damaged ones, budgets, and small decks against a plain
// exhaustive search, with and without each of its shortcuts.
#include <gtest/gtest.h>

#include <cstdio>
#include <limits>
#include <random>

#include "engine/Compute.h"
#include "solver/SolverFixture.h"

namespace solver_test {
namespace {

// ---- Crafted positions ----

struct Case {
    const char* name;
    Layout layout;
    GameData::eModeDraw draw;
    Verdict want;
};

const Case kCases[] = {
    {"buried Ace under its Two", {{"#AS 2S"}}, kOne, Verdict::NotWinnable},
    {"two Twos on each other's Aces", {{"#AH 2S", "#AS 2H"}}, kOne, Verdict::NotWinnable},
    {"a Queen waits for an empty column that only a King may take",
     {{"#AS QH", "2S"}},
     kOne,
     Verdict::NotWinnable},
    {"the Three on top of a three-card draw hides the Ace and Two",
     {{}, {}, "", "3S 2S AS"},
     kThree,
     Verdict::NotWinnable},
    {"the same stock one card at a time", {{}, {}, "", "3S 2S AS"}, kOne, Verdict::Winnable},
    {"the last two cards of a three-card stock come one at a time",
     {{}, {}, "", "2S AS 3S 4S 5S"},
     kThree,
     Verdict::Winnable},
    {"a recycle turns the same threes again",
     {{}, {}, "", "AS 3S 2S 5S 4S 6S"},
     kThree,
     Verdict::NotWinnable},
    {"a foundation card must come back down to hold a Two",
     {{"#AS 2S", "4C"}, {"AH 2H 3H", "AC 2C 3C"}},
     kOne,
     Verdict::Winnable},
    {"a run must move off a card so that it can go home (equal twins)",
     {{"#2H #AH 4S 3H", "4C"}, {"AS 2S 3S", "AC 2C 3C"}},
     kOne,
     Verdict::Winnable},
    {"a King goes to an empty column to free an Ace",
     {{"", "#QH #AC KH", "QS"},
      {"AH 2H 3H 4H 5H 6H 7H 8H 9H TH JH", "AS 2S 3S 4S 5S 6S 7S 8S 9S TS JS"},
      "",
      "2C"},
     kOne,
     Verdict::Winnable},
    {"a face-down Five lies over its Four and both black Sixes, with much else to play",
     {{"#4H #6S #6C #5H 9D", "TS", "#AS 2S", "8C", "7D", "", ""}, {"AH 2H 3H"}, "", "3S 4S 5S"},
     kOne,
     Verdict::NotWinnable},
    {"a King with nowhere to go keeps its Ace",
     {{"#QH #AC KH", "QS"}, {"AH 2H 3H 4H 5H 6H 7H 8H 9H TH JH"}},
     kOne,
     Verdict::NotWinnable},
    {"two face-down Threes in two columns, each over the other's Two and both Fours it could go onto",
     {{"#2S #4H #4D #3H 2D", "#2H #4S #4C #3S 2C"}, {"AS", "AH", "AC", "AD"}, "", "3C 3D"},
     kOne,
     Verdict::NotWinnable},
    {"the same with one of those Twos in the stock instead",
     {{"#2S #4H #4D #3H 2D", "#4S #4C #3S 2C"}, {"AS", "AH", "AC", "AD"}, "", "2H 3C 3D"},
     kOne,
     Verdict::Winnable},
    {"two stock cards go onto a King, one on the other, to take the Ten over the cards it holds",
     {{"KS", "#9H #TC #JS #QS TH", "KH"},
      {"AH 2H 3H 4H 5H 6H 7H 8H", "AS 2S 3S 4S 5S 6S 7S 8S 9S TS", "AC 2C 3C 4C 5C 6C 7C 8C 9C"},
      "",
      "QH JC JH"},
     kOne,
     Verdict::Winnable},
    {"an Eight leaves a Nine for its twin from the stock, so that the Nine can go home to free a Ten",
     {{"TC", "9H 8C", "#8D #7C #KS TH"},
      {"AH 2H 3H 4H 5H 6H 7H 8H", "AC 2C 3C 4C 5C 6C", "AD 2D 3D 4D 5D 6D 7D",
       "AS 2S 3S 4S 5S 6S 7S 8S 9S TS JS QS"},
      "",
      "9D 9C"},
     kOne,
     Verdict::Winnable},
    {"a face-up Three lies over its Two and both red Fours",
     {{"#4H #4D #2S 3S"}, {"AS", "AH 2H 3H", "AD 2D 3D"}},
     kOne,
     Verdict::NotWinnable},
    {"a face-down Four lies over both red Fives and the Two of its suit, its Three free",
     {{"#2S #5H #5D #4S 9C", "3S"}, {"AS", "AH 2H 3H 4H", "AD 2D 3D 4D", "AC 2C 3C 4C 5C 6C 7C 8C"}},
     kOne,
     Verdict::NotWinnable},
    {"a face-up Three's only free place is a stock Four whose places lie under the Three",
     {{"#5S #5C #4H #2S 3S", "6H"}, {"AS", "AH 2H 3H", "AD 2D 3D", "AC 2C 3C 4C"}, "", "4D"},
     kOne,
     Verdict::NotWinnable},
    {"the same with that Two in the stock instead",
     {{"#5H #5D #4S 9C", "3S"}, {"AS", "AH 2H 3H 4H", "AD 2D 3D 4D", "AC 2C 3C 4C 5C 6C 7C 8C"}, "", "2S"},
     kOne,
     Verdict::Winnable},
    {"a Five stays in the stock so that the Four under it at home can come down to hold a Three",
     {{"#2S 3S", "5C"}, {"AH 2H 3H 4H", "AS", "AC 2C 3C 4C"}, "", "5H"},
     kOne,
     Verdict::Winnable},
    {"a Queen goes onto the King that then takes the column she leaves, every column filled",
     {{"QH", "#2C #2D #QS #JH KS", "3C", "4C", "5C", "6C", "7C"},
      {"AH 2H 3H 4H 5H 6H 7H 8H 9H TH", "AS 2S 3S 4S 5S 6S 7S 8S 9S TS JS", "AC", "AD"}},
     kOne,
     Verdict::Winnable},
    {"a foundation's Three comes down to take the Two off the waste that hides the Ace",
     {{"4C"}, {"AH 2H 3H", "AD 2D 3D"}, "", "2C AC 3C"},
     kThree,
     Verdict::Winnable},
    {"four foundation cards come down, highest first, none of them coverable but the last",
     {{"#5C #4C #2D 3D", "7C", "6C"}, {"AS 2S 3S 4S 5S", "AH 2H 3H 4H 5H 6H", "AC 2C 3C", "AD"}},
     kOne,
     Verdict::Winnable},
    {"a stock Five goes alone onto a Six for a foundation's Four under its Five to come down onto it",
     {{"6C 5H", "6H", "#4S #5C #4C #2C 3C"}, {"AH 2H 3H 4H", "AS 2S 3S", "AC"}, "", "5S"},
     kOne,
     Verdict::Winnable},
    {"a stock Five covers a Six brought down from home and goes alone, for the Four under its Five "
     "at home to come down onto it",
     {{"6C", "7C", "#4S #5C #4C #2C 3C"}, {"AH 2H 3H 4H 5H 6H", "AS 2S 3S", "AC"}, "", "5S"},
     kOne,
     Verdict::Winnable},
    {"draw-three plays the waste down from its top",
     {{"#AS 2H"}, {"AH"}, "", "3H 2S 3S"},
     kThree,
     Verdict::Winnable},
};

class CraftedTest : public testing::TestWithParam<Case> {};

TEST_P(CraftedTest, Verdict) {
    const Case& c = GetParam();
    const Position p = Make(c.layout, c.draw);
    ASSERT_EQ(p.Fault(), "") << c.name;
    // Shortcuts on, off, on with the win-finder at the root, and the same with its beams alone.
    for (const int config : {0, 1, 2, 3}) {
        solver::Limits limits;
        limits.safeFoundation = limits.pruneShuffles = limits.emptyForKings = limits.homeAtOnce = config != 1;
        if (config >= 2) limits.finderAfter = 1;
        limits.finderPasses = config != 3;
        const solver::Result r = solver::Solve(p, limits);
        EXPECT_EQ(solver::VerdictName(r.verdict), std::string(solver::VerdictName(c.want)))
            << c.name
            << (config == 1   ? " (no shortcuts)"
                : config == 2 ? " (finder first)"
                : config == 3 ? " (beams first)"
                              : "");
        if (r.verdict == Verdict::Winnable) {
            EXPECT_EQ(PlayLine(p, r.line), "") << c.name;
        }
    }
    const std::optional<bool> brute = BruteForce(p, 1'000'000);
    ASSERT_TRUE(brute.has_value());
    EXPECT_EQ(*brute, c.want == Verdict::Winnable) << c.name << " (exhaustive search)";
}

INSTANTIATE_TEST_SUITE_P(Positions, CraftedTest, testing::ValuesIn(kCases));

// The win-finder never takes a foundation card back down, so it misses this win; the full search
// after it still finds it.
// A position from a real draw-one deal (the 4,704th of seed 2, 74 steps into a win): a search
// that kept a stock card from going home until the next card of its suit came free called it lost.
TEST(SolverStock, AStockCardThatCanGoHomeIsAlwaysOfferedHome) {
    const Position p = Make({{"KH QS", "KD QC", "4H", "#6H 9S 8H", "#7H #KC #6D #JS QH",
                              "#5H #KS #JD #4D TD 9C 8D 7C", "#JC #3C #8C #3H #5S TS 9D 8S 7D 6C 5D"},
                             {"AC 2C", "AD 2D 3D", "AS 2S 3S 4S", "AH 2H"},
                             "6S JH 7S",
                             "5C TC QD TH 9H 4C"},
                            kOne);
    ASSERT_EQ(p.Fault(), "");
    for (const bool chains : {true, false}) {
        solver::Limits limits;
        limits.finderShare = 0;
        limits.stockChains = chains;
        const solver::Result r = solver::Solve(p, limits);
        ASSERT_EQ(r.verdict, Verdict::Winnable) << (chains ? "with" : "without") << " stock chains";
        EXPECT_EQ(PlayLine(p, r.line), "");
    }
}

// A whole deal (the 3,162nd draw-one deal of `--solve --seed 2`) whose win goes through a series
// covered by a run that leaves a card to go home: the search once looked only at the columns the
// move changed for tops to send home after it, missed one, and its line went astray when played.
TEST(SolverHomeAtOnce, ALineThroughASeriesWhoseCoverSendsACardHomeReplays) {
    const std::array<int, GameData::NUMBER_CARD> order{25, 28, 0,  12, 13, 22, 46, 33, 41, 24, 19, 6,  34,
                                                       40, 39, 51, 18, 42, 2,  44, 21, 43, 3,  27, 31, 50,
                                                       30, 8,  45, 15, 47, 9,  32, 48, 38, 1,  17, 36, 20,
                                                       26, 10, 11, 37, 23, 14, 49, 35, 16, 7,  5,  4,  29};
    const Position p = Position::FromDealOrder(order, kOne);
    solver::Limits limits;
    limits.finderShare = 0;
    const solver::Result r = solver::Solve(p, limits);
    ASSERT_EQ(r.verdict, Verdict::Winnable);
    EXPECT_EQ(PlayLine(p, r.line), "");
}

TEST(SolverFinder, AWinTheFinderCannotSeeIsFoundByTheFullSearch) {
    const Position p = Make({{"#AS 2S", "4C"}, {"AH 2H 3H", "AC 2C 3C"}}, kOne);
    solver::Limits limits;
    limits.finderAfter = 1;
    limits.finderShare = 0.5;
    const solver::Result r = solver::Solve(p, limits);
    ASSERT_EQ(r.verdict, Verdict::Winnable);
    EXPECT_FALSE(r.byFinder);
    EXPECT_EQ(PlayLine(p, r.line), "");
}

// ---- Faults ----

TEST(SolverPosition, RefusesWhatTheGameCannotHold) {
    struct Bad {
        const char* name;
        Layout layout;
    };
    const Bad bad[] = {
        {"a card twice", {{"AS", "AS"}}},
        {"a face-up part that is no run", {{"#KD 5S 4S"}}},
        {"a foundation of two suits", {{}, {"AS 2H"}}},
        {"a foundation without its Ace", {{}, {"2S"}}},
        {"two foundations of one suit", {{}, {"AS", "AS"}}},
    };
    for (const Bad& b : bad) {
        const solver::Result r = solver::Solve(Make(b.layout, kOne));
        EXPECT_EQ(r.verdict, Verdict::Unknown) << b.name;
        EXPECT_NE(r.fault, "") << b.name;
    }
    Position p = Make({{"#AS 2S"}}, kOne);
    p.faceDown[0] = 2;  // the top card face down
    EXPECT_NE(p.Fault(), "");
    p.faceDown[0] = 0;
    p.columns[0][0] = 52;
    EXPECT_NE(p.Fault(), "");
}

TEST(SolverBudget, ARunOutBudgetOrACancelGivesUnknown) {
    std::array<int, GameData::NUMBER_CARD> order{};
    std::mt19937 rng(7);
    for (int i = 0; i < GameData::NUMBER_CARD; ++i) order[i] = i;
    std::shuffle(order.begin(), order.end(), rng);
    const Position p = Position::FromDealOrder(order, kOne);
    solver::Limits tiny;
    tiny.nodes = 3;
    const solver::Result few = solver::Solve(p, tiny);
    EXPECT_EQ(few.verdict, Verdict::Unknown);
    EXPECT_EQ(few.stop, solver::Stop::Nodes);
    const std::atomic<bool> cancelled{true};
    solver::Limits limits;
    limits.nodes = 10'000'000;
    const solver::Result r = solver::Solve(p, limits, &cancelled);
    EXPECT_TRUE(r.verdict == Verdict::Unknown || r.nodes < 1024) << "the cancel is seen within 1024 nodes";
    if (r.verdict == Verdict::Unknown) {
        EXPECT_EQ(r.stop, solver::Stop::Cancel);
    }
    solver::Limits brief;
    brief.nodes = 10'000'000;
    brief.cpuSeconds = 1e-6;  // the thread's CPU time, looked at every 1024 nodes
    const solver::Result cpu = solver::Solve(p, brief);
    EXPECT_TRUE(cpu.verdict == Verdict::Unknown || cpu.nodes < 1024);
    if (cpu.verdict == Verdict::Unknown) {
        EXPECT_EQ(cpu.stop, solver::Stop::Time);
    }
    EXPECT_GT(cpu.cpuSeconds, 0);
}

// A hard deal (undecided after a second), the win-finder at once, no node budget and a CPU budget
// far under what the finder's first pass overruns it by: what is left of the finder's budget goes
// below nothing, and must still read as spent, not as no budget at all.
TEST(SolverBudget, AFinderThatOverrunsItsCpuBudgetStillStops) {
    const std::array<int, GameData::NUMBER_CARD> order = {11, 20, 4,  16, 47, 18, 13, 37, 3,  50, 29, 19, 51,
                                                          31, 43, 15, 38, 32, 6,  30, 8,  14, 33, 41, 7,  26,
                                                          27, 28, 9,  2,  39, 34, 23, 5,  42, 40, 22, 12, 35,
                                                          0,  17, 1,  10, 44, 24, 49, 45, 21, 48, 36, 46, 25};
    for (const bool passes : {true, false}) {
        solver::Limits limits;
        limits.nodes = std::numeric_limits<std::uint64_t>::max();
        limits.cpuSeconds = 1e-4;
        limits.finderAfter = 1;
        limits.finderPasses = passes;
        const solver::Result r = solver::Solve(Position::FromDealOrder(order, kOne), limits);
        EXPECT_EQ(r.verdict, Verdict::Unknown);
        EXPECT_EQ(r.stop, solver::Stop::Time);
        EXPECT_LT(r.nodes, 100'000u) << (passes ? "passes" : "beams");
    }
}

TEST(SolverHeldCards, CardsHoldingEachOthersWayOutLoseWithoutASearch) {
    const Layout kHeld[] = {
        // Each face-down Three lies, in the other's column, over the other's Two and both Fours it
        // could go onto; one more column would only move the Twos.
        {{"#2S #4H #4D #3H 2D", "#2H #4S #4C #3S 2C"}, {"AS", "AH", "AC", "AD"}, "", "3C 3D"},
        // A face-up card on face-down ones must leave too.
        {{"#4H #4D #2S 3S"}, {"AS", "AH 2H 3H", "AD 2D 3D"}},
        // Going home needs every lower card of the suit home, not only the one just below.
        {{"#2S #5H #5D #4S 9C", "3S"}, {"AS", "AH 2H 3H 4H", "AD 2D 3D 4D", "AC 2C 3C 4C 5C 6C 7C 8C"}},
        // A card in the stock holds one only if it can come onto the tableau itself.
        {{"#5S #5C #4H #2S 3S", "6H"}, {"AS", "AH 2H 3H", "AD 2D 3D", "AC 2C 3C 4C"}, "", "4D"},
    };
    for (const Layout& layout : kHeld) {
        const solver::Result r = solver::Solve(Make(layout, kOne));
        EXPECT_EQ(r.verdict, Verdict::NotWinnable) << layout.tableau[0];
        EXPECT_EQ(r.nodes, 0u) << layout.tableau[0];
    }
}

// ---- Small decks against the exhaustive search ----

// A random position of a small deck: each suit has two to four cards out, from its Ace up or from
// its King down (the lower ones home); a few columns of face-down cards under one face-up card; the
// rest in the stock and waste.
Position SmallDeck(std::mt19937& rng, GameData::eModeDraw draw) {
    auto pick = [&](int n) { return std::uniform_int_distribution<int>(0, n - 1)(rng); };
    Position p;
    p.draw = draw;
    std::vector<int> loose;
    int foundation = GameData::NUMBER_COLLUM;
    for (int suit = 0; suit < 4; ++suit) {
        const int out = 2 + pick(3);
        const int first = pick(2) == 0 ? 0 : 13 - out;  // the lowest rank out
        for (int r = 0; r < first + out; ++r)
            (r < first ? p.columns[foundation] : loose).push_back(r * 4 + suit);
        if (first > 0) ++foundation;
    }
    std::shuffle(loose.begin(), loose.end(), rng);
    const int columns = 2 + pick(4);
    std::size_t next = 0;
    for (int c = 0; c < columns && next < loose.size(); ++c) {
        const int n = 1 + pick(3);
        for (int i = 0; i < n && next < loose.size(); ++i) p.columns[c].push_back(loose[next++]);
        p.faceDown[c] = static_cast<int>(p.columns[c].size()) - 1;
    }
    const std::size_t turned =
        next + (loose.size() > next ? pick(static_cast<int>(loose.size() - next) + 1) : 0);
    p.waste.assign(loose.begin() + next, loose.begin() + turned);
    p.stock.assign(loose.begin() + turned, loose.end());
    return p;
}

struct Shortcuts {
    const char* name;
    bool safeFoundation;
    bool pruneShuffles;
    bool emptyForKings = false;
    std::size_t tableBytes = solver::Limits::kDefaultTableBytes;
    bool finderFirst = false;  // the win-finder at the root, before the full search
    bool finderPasses = true;  // the finder's depth-first passes, else its beams alone
    bool stockChains = false;
    bool stockTwins = false;
    bool stockHome = false;  // works inside safeFoundation
    bool stockFromHome = false;
    bool homeAtOnce = false;
    bool coverFollows = false;  // works inside homeAtOnce and pruneShuffles
};

class SmallDeckTest : public testing::TestWithParam<Shortcuts> {};

struct Judged {
    Position position;
    std::optional<bool> winnable;  // by the exhaustive search; nullopt when its space was too big
};

// The small positions and their exhaustive verdicts, searched once for all the tests.
const std::vector<Judged>& SmallDecks() {
    constexpr int kPositions = 150;
    constexpr std::size_t kCap = 20'000;
    static const std::vector<Judged> judged = [] {
        std::vector<Judged> out;
        std::mt19937 rng(2024);
        for (int k = 0; k < kPositions; ++k) {
            Position p = SmallDeck(rng, k % 2 ? kThree : kOne);
            const std::optional<bool> brute = BruteForce(p, kCap);
            out.push_back({std::move(p), brute});
        }
        return out;
    }();
    return judged;
}

TEST_P(SmallDeckTest, AgreesWithTheExhaustiveSearch) {
    const Shortcuts sc = GetParam();
    solver::Limits limits;
    limits.safeFoundation = sc.safeFoundation;
    limits.pruneShuffles = sc.pruneShuffles;
    limits.emptyForKings = sc.emptyForKings;
    limits.stockChains = sc.stockChains;
    limits.stockTwins = sc.stockTwins;
    limits.stockHome = sc.stockHome;
    limits.stockFromHome = sc.stockFromHome;
    limits.homeAtOnce = sc.homeAtOnce;
    limits.coverFollows = sc.coverFollows;
    limits.tableBytes = sc.tableBytes;
    // Otherwise the finder stays out, so that a win the full search's shortcuts lose shows.
    limits.finderShare = sc.finderFirst ? 0.5 : 0;
    limits.finderAfter = 1;
    limits.finderPasses = sc.finderPasses;
    const std::vector<Judged>& positions = SmallDecks();
    int wins = 0, losses = 0, tooBig = 0, byFinder = 0;
    for (std::size_t k = 0; k < positions.size(); ++k) {
        const Position& p = positions[k].position;
        ASSERT_EQ(p.Fault(), "");
        if (!positions[k].winnable) {
            ++tooBig;
            continue;
        }
        const bool brute = *positions[k].winnable;
        const solver::Result r = solver::Solve(p, limits);
        ASSERT_NE(r.verdict, Verdict::Unknown) << "position " << k;
        EXPECT_EQ(r.verdict == Verdict::Winnable, brute) << "position " << k << " draw " << (k % 2 ? 3 : 1);
        if (r.verdict == Verdict::Winnable) {
            EXPECT_EQ(PlayLine(p, r.line), "") << "position " << k;
        }
        EXPECT_TRUE(sc.finderFirst || !r.byFinder);
        byFinder += r.byFinder;
        (brute ? wins : losses) += 1;
    }
    const int n = static_cast<int>(positions.size());
    EXPECT_LT(tooBig, n / 4);
    EXPECT_GT(wins, n / 10);
    EXPECT_GT(losses, n / 10);
    if (sc.finderFirst) {
        EXPECT_GT(byFinder, wins / 2) << "the finder's lines are the ones replayed";
    }
    std::printf("%d winnable, %d not winnable, %d too big to search\n", wins, losses, tooBig);
}

INSTANTIATE_TEST_SUITE_P(
    Shortcuts, SmallDeckTest,
    testing::Values(
        Shortcuts{"none", false, false}, Shortcuts{"safeFoundation", true, false},
        Shortcuts{"pruneShuffles", false, true}, Shortcuts{"emptyForKings", false, false, true},
        Shortcuts{"both", true, true}, Shortcuts{"all", true, true, true},
        // Sixteen slots, twelve keys: a third of the searches
        // outgrow the table and go on without keeping what they
        // see (without the shortcuts they would take too long).
        Shortcuts{"bothWithATinyTable", true, true, false, 128},
        Shortcuts{"allWithATinyTable", true, true, true, 128},
        // The draw-one stock rules work inside pruneShuffles.
        Shortcuts{.name = "stockChains", .safeFoundation = false, .pruneShuffles = true, .stockChains = true},
        Shortcuts{.name = "stockTwins", .safeFoundation = false, .pruneShuffles = true, .stockTwins = true},
        Shortcuts{.name = "stockHome", .safeFoundation = true, .pruneShuffles = false, .stockHome = true},
        Shortcuts{
            .name = "stockFromHome", .safeFoundation = false, .pruneShuffles = true, .stockFromHome = true},
        Shortcuts{.name = "allAndStock",
                  .safeFoundation = true,
                  .pruneShuffles = true,
                  .emptyForKings = true,
                  .stockChains = true,
                  .stockTwins = true,
                  .stockHome = true,
                  .stockFromHome = true},
        Shortcuts{.name = "allAndStockWithATinyTable",
                  .safeFoundation = true,
                  .pruneShuffles = true,
                  .emptyForKings = true,
                  .tableBytes = 128,
                  .stockChains = true,
                  .stockTwins = true,
                  .stockHome = true,
                  .stockFromHome = true},
        // Cards home at once alone, beside each rule it changes, and with all of them.
        Shortcuts{.name = "homeAtOnce", .safeFoundation = false, .pruneShuffles = false, .homeAtOnce = true},
        Shortcuts{.name = "homeAtOnceAndSafeCards",
                  .safeFoundation = true,
                  .pruneShuffles = false,
                  .homeAtOnce = true},
        Shortcuts{.name = "homeAtOnceAndPrunes",
                  .safeFoundation = false,
                  .pruneShuffles = true,
                  .homeAtOnce = true},
        Shortcuts{.name = "homeAtOnceAndStockChains",
                  .safeFoundation = false,
                  .pruneShuffles = true,
                  .stockChains = true,
                  .homeAtOnce = true},
        Shortcuts{.name = "homeAtOnceAndStockHome",
                  .safeFoundation = true,
                  .pruneShuffles = false,
                  .stockHome = true,
                  .homeAtOnce = true},
        Shortcuts{.name = "homeAtOnceAndStockFromHome",
                  .safeFoundation = true,
                  .pruneShuffles = true,
                  .stockFromHome = true,
                  .homeAtOnce = true},
        // A series' cover from the stock with its follower: beside cards home at once and the
        // prunes alone, beside the stock rules it mirrors, and with every rule.
        Shortcuts{.name = "coverFollows",
                  .safeFoundation = false,
                  .pruneShuffles = true,
                  .homeAtOnce = true,
                  .coverFollows = true},
        Shortcuts{.name = "coverFollowsAndStock",
                  .safeFoundation = true,
                  .pruneShuffles = true,
                  .stockChains = true,
                  .stockTwins = true,
                  .homeAtOnce = true,
                  .coverFollows = true},
        Shortcuts{"everythingButCoverFollows", true, true, true, solver::Limits::kDefaultTableBytes, false,
                  true, true, true, true, true, true, false},
        Shortcuts{"everything", true, true, true, solver::Limits::kDefaultTableBytes, false, true, true, true,
                  true, true, true, true},
        Shortcuts{"everythingWithATinyTable", true, true, true, 128, false, true, true, true, true, true,
                  true, true},
        // The finder never proves a loss; its wins replay.
        Shortcuts{"finderFirst", true, true, true, solver::Limits::kDefaultTableBytes, true, true, true, true,
                  true, true, true, true},
        Shortcuts{"beamsFirst", true, true, true, solver::Limits::kDefaultTableBytes, true, false, true, true,
                  true, true, true, true}),
    [](const auto& info) { return std::string(info.param.name); });

// The solver reads a deal order as the engine lays it out.
TEST(SolverPosition, ADealOrderIsLaidOutAsTheEngineLaysIt) {
    std::array<int, GameData::NUMBER_CARD> order{};
    for (int i = 0; i < GameData::NUMBER_CARD; ++i) order[i] = (i * 7) % GameData::NUMBER_CARD;
    engine::Compute compute;
    compute.InitData(order);
    const Position p = Position::FromDealOrder(order, kOne);
    EXPECT_EQ(p.columns, compute.Collums);
    EXPECT_EQ(p.faceDown, compute.CardFlip);
    EXPECT_EQ(p.stock, std::vector<int>(order.begin() + GameData::TOTALCARD_INCOLLUM, order.end()));
    EXPECT_TRUE(p.waste.empty());
}

}  // namespace
}  // namespace solver_test
