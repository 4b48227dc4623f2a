#include "solver/Solver.h"

#include <algorithm>
#include <bit>
#include <chrono>
#include <ctime>
#include <deque>
#include <limits>

#include "engine/CardValue.h"

namespace solver {

namespace {

constexpr int kTableau = GameData::NUMBER_COLLUM;
constexpr int kSuits = GameData::DESTINATION;
constexpr int kFirstHome = engine::FIRST_FOUNDATION;
constexpr int kMaxColumn = 19;   // the game deals at most six face-down cards, under a run of at most 13
constexpr int kMaxTalon = 24;    // the stock and waste hold at most the 24 cards left after the deal
constexpr int kMaxDepth = 4000;  // moves on one search path; deeper paths make the verdict unknown
constexpr int kTimeCheckEvery = 1024;  // nodes between looks at the clock and the cancel flag
constexpr std::size_t kFirstTableSlots = std::size_t{1} << 16;
constexpr std::size_t kMinTableSlots = 16;  // tests fill a table this small

int Rank(int card) {
    return engine::RankOf(card);
}
int Suit(int card) {
    return engine::SuitOf(card);
}
int Colour(int card) {
    return engine::ColourOf(card);
}
bool Builds(int lower, int upper) {  // `lower` may lie on `upper` in the tableau
    return engine::BuildsDown(upper, lower);
}
// The first of the two cards `card` may lie on (one rank up, the other colour); the second is the
// next card.
int FirstOnto(int card) {
    return (Rank(card) + 1) * 4 + (Colour(card) == 0 ? 2 : 0);
}
// The first of the two cards that may lie on `card` (one rank down, the other colour); the second
// is the next card.
int FirstOntoIt(int card) {
    return (Rank(card) - 1) * 4 + (Colour(card) == 0 ? 2 : 0);
}

constexpr std::uint64_t Bit(int card) {
    return std::uint64_t{1} << card;
}
constexpr std::uint64_t kAllCards = (std::uint64_t{1} << GameData::NUMBER_CARD) - 1;
constexpr std::uint64_t kKings = std::uint64_t{0xf} << (GameData::NUMBER_CARD - 4);

// The cards that some card of `cards` may lie on (one rank up, the other colour), one bit per
// card: suits 0 and 1 are one colour, 2 and 3 the other, and a card's rank is its bit's place
// divided by four.
constexpr std::uint64_t Holders(std::uint64_t cards) {
    constexpr std::uint64_t kSuit0 = 0x1111111111111ULL;
    const std::uint64_t colour0 = (cards | cards >> 1) & kSuit0;       // a card of suit 0 or 1 at the rank
    const std::uint64_t colour1 = (cards >> 2 | cards >> 3) & kSuit0;  // a card of suit 2 or 3
    return (colour0 << 6 | colour0 << 7 | colour1 << 4 | colour1 << 5) & kAllCards;
}
static_assert([] {
    for (int lower = 0; lower < GameData::NUMBER_CARD; ++lower)
        for (int upper = 0; upper < GameData::NUMBER_CARD; ++upper)
            if (((Holders(Bit(lower)) >> upper & 1) != 0) != engine::BuildsDown(upper, lower)) return false;
    return true;
}());

// The compact position the search copies and hashes.
struct State {
    std::uint8_t col[kTableau][kMaxColumn];
    std::uint8_t len[kTableau];
    std::uint8_t down[kTableau];
    std::uint8_t found[kSuits];     // cards on each suit's foundation
    std::int8_t home[kSuits];       // the foundation column of each suit, -1 while it has none
    std::uint8_t talon[kMaxTalon];  // waste oldest first, then the stock in the order it is drawn
    std::uint8_t talonLen;
    std::uint8_t turned;  // the waste's size: talon[turned - 1] is the playable card
    std::uint8_t left;    // cards not yet on a foundation
    std::uint8_t dirty;   // the parts of the key to work out again: a bit per column, kTalonDirty
    std::uint64_t colKey[kTableau];
    std::uint64_t talonKey;
    // The cards in the stock and waste, a bit each: cards only ever leave them, in the order the
    // search began with, so within one search this alone tells the talon's order.
    std::uint64_t talonCards;

    int Top(int c) const { return col[c][len[c] - 1]; }
    bool GoesHome(int card) const { return found[Suit(card)] == Rank(card); }
    // The four cards that go home now (past a full foundation, a bit beyond the deck's), a bit each.
    std::uint64_t GoingHome() const {
        std::uint64_t cards = 0;
        for (int suit = 0; suit < kSuits; ++suit) cards |= std::uint64_t{1} << (suit + 4 * found[suit]);
        return cards;
    }
};

constexpr std::uint8_t kTalonDirty = 1u << kTableau;
constexpr std::uint8_t kAllDirty = 0xff;
constexpr unsigned kColumns = (1u << kTableau) - 1;  // the tableau columns' bits of `dirty`

// A card put on top of a tableau column.
void Push(State& s, int c, int card) {
    s.col[c][s.len[c]++] = static_cast<std::uint8_t>(card);
    s.dirty |= static_cast<std::uint8_t>(1u << c);
}

enum class Kind : std::uint8_t {
    TableauToTableau,
    TableauToHome,
    Shuffle,
    TalonToTableau,
    TalonToHome,
    HomeToTableau,
    HomeSeries,
    EmptyForKing
};

struct Move {
    Kind kind;
    std::int8_t from;     // tableau column, or the suit for HomeToTableau
    std::int8_t index;    // the run's bottom card in the source column; HomeSeries: the cards down
    std::int8_t to;       // tableau column (unused for moves home)
    std::uint8_t turned;  // talon moves: the waste size at which the card is on top
    std::int16_t score;   // search order, higher first
    // TalonToTableau in draw-one: the card that follows onto the stock card at once. kFromTalon
    // with index2 its place in the stock and waste; a tableau column with index2 the run's bottom;
    // kFromHome + suit for a foundation's top.
    // EmptyForKing: the King that goes to the emptied column at once: a tableau column with index2
    // the King's place, kFromTalon with `turned` the waste size that brings it on top, or
    // kFromHome + suit.
    // HomeSeries: what covers its last card at once (none: -1), a tableau column with index2 the
    // run's bottom, or kFromTalon with `turned` the waste size that brings it on top; `to` is the
    // last card's column.
    std::int8_t from2 = -1;
    std::int8_t index2 = -1;
    // HomeSeries covered from the stock in draw-one (coverFollows): the run that follows onto the
    // stock card (or onto the last of the further stock cards of `chain`), a tableau column with
    // index3 its bottom; -1 when the stock card goes alone.
    std::int8_t from3 = -1;
    std::int8_t index3 = -1;
    // TalonToTableau in draw-one (stockChains): the places in the stock and waste of the further
    // stock cards that go onto the first one, each onto the one a rank above, before the follower.
    // HomeSeries: the `index` cards that come down, kDownBits each (the suit, then the column
    // shifted by 2), first in the lowest bits; covered from the stock in draw-one, from bit
    // kStockChainShift the count of further stock cards that follow onto the cover, each onto the
    // one before, and then for each a bit: which of the two cards that may lie on the one before.
    std::uint32_t chain = 0;
};
static_assert(sizeof(Move) == 16, "moves are copied by the million: keep them small");

constexpr int kDownBits = 5;
constexpr int kMaxDownSeries = 3;
constexpr int kStockChainShift = kDownBits * kMaxDownSeries;  // past the series' cards
constexpr int kStockChainCountBits = 4;                       // a chain of at most 11 cards under a Queen

constexpr int kFromHome = 7;
constexpr int kFromTalon = 11;

// Search order: uncovering face-down cards first, most hidden first.
constexpr int kScoreUncover = 1000;
constexpr int kScorePerHidden = 10;
constexpr int kScoreHome = 500;
constexpr int kScoreShuffle = 450;
constexpr int kScoreEmpties = 400;
constexpr int kScoreTalonHome = 350;
constexpr int kScoreTalon = 300;
constexpr int kScoreHomeDown = 100;
constexpr int kScoreOther = 50;

std::uint64_t Mix(std::uint64_t x) {
    x ^= x >> 30;
    x *= 0xbf58476d1ce4e5b9ULL;
    x ^= x >> 27;
    x *= 0x94d049bb133111ebULL;
    x ^= x >> 31;
    return x;
}

// The talon's part of the key, looked up by the cards still in the stock and waste (within one
// search they give the talon's order): a position's talon changes only when a card leaves it, and
// the same few talons come back across the whole search, so most look-ups save hashing them.
class TalonKeys {
public:
    TalonKeys() : entries_(kEntries) {}

    std::uint64_t Get(const State& s) {
        Entry& e = entries_[(s.talonCards * 0x9e3779b97f4a7c15ULL) >> (64 - kEntryBits)];
        if (e.cards != s.talonCards) {
            e.cards = s.talonCards;
            e.key = Work(s);
        }
        return e.key;
    }

private:
    static std::uint64_t Work(const State& s) {
        constexpr std::uint64_t kPrime = 0x100000001b3ULL;
        std::uint64_t t = 0x84222325cbf29ce4ULL;
        for (int i = 0; i < s.talonLen; ++i) t = (t ^ (s.talon[i] + 1u)) * kPrime;
        return t;
    }

    static constexpr int kEntryBits = 12;
    static constexpr std::size_t kEntries = std::size_t{1} << kEntryBits;
    struct Entry {
        std::uint64_t cards = ~std::uint64_t{0};  // no set of 52 cards: an empty entry
        std::uint64_t key = 0;
    };
    std::vector<Entry> entries_;
};

// A column's face-down cards never move, and only the top one turns over, so within one search a
// column with d cards face down has the first d cards it began with under its face-up ones: its
// key's hashing over them is worked out once, at the search's start, for every d.
class DownKeys {
public:
    void Start(const State& root) {
        for (int c = 0; c < kTableau; ++c)
            for (int d = 0; d <= root.down[c] && d < kMaxColumn; ++d) at_[c][d] = Work(root, c, d);
    }
    // The column's key hashed over its face-down cards, `down` of them.
    std::uint64_t At(int c, int down) const { return at_[c][down]; }

    static constexpr std::uint64_t kPrime = 0x100000001b3ULL;
    static std::uint64_t Work(const State& s, int c, int down) {
        std::uint64_t x = 0xcbf29ce484222325ULL ^ static_cast<std::uint64_t>(down);
        for (int i = 0; i < down; ++i) x = (x ^ (s.col[c][i] + 1u)) * kPrime;
        return x;
    }

private:
    std::uint64_t at_[kTableau][kMaxColumn] = {};
};

// A position's key. Columns are summed after mixing, so two positions that differ only in the
// order of their columns share a key. `turned` is the waste size standing for every waste size the
// stock can go to and come back from (the caller's canonical choice). Each column's part and the
// talon's are kept in the position and worked out again only where a move changed them; most
// positions share their talon's and foundations' part with the one made before, which is kept.
class Keys {
public:
    void Start(const State& root) { down_.Start(root); }

    std::uint64_t Of(State& s, int turned) {
        std::uint64_t h = 0;
        for (int c = 0; c < kTableau; ++c) {
            if (s.dirty & (1u << c)) {
                std::uint64_t x = down_.At(c, s.down[c]);
                for (int i = s.down[c]; i < s.len[c]; ++i) x = (x ^ (s.col[c][i] + 1u)) * DownKeys::kPrime;
                s.colKey[c] = s.len[c] == 0 ? 0 : Mix(x);
            }
            h += s.colKey[c];
        }
        if (s.dirty & kTalonDirty) s.talonKey = talon_.Get(s);
        s.dirty = 0;
        std::uint64_t f = 0;
        for (int k = 0; k < kSuits; ++k) f = f << 8 | s.found[k];
        f = f << 8 | static_cast<std::uint64_t>(turned);
        if (f != lastFound_ || s.talonKey != lastTalon_) {
            lastFound_ = f;
            lastTalon_ = s.talonKey;
            lastRest_ = Mix(s.talonKey + Mix(f));
        }
        return Mix(h ^ lastRest_);
    }

private:
    TalonKeys talon_;
    DownKeys down_;
    std::uint64_t lastFound_ = ~std::uint64_t{0};  // no foundations and waste size: none kept yet
    std::uint64_t lastTalon_ = 0;
    std::uint64_t lastRest_ = 0;
};

// A set of position keys in open addressing that doubles up to its byte budget.
class Table {
public:
    enum class Insert { Added, Seen, Full };

    explicit Table(std::size_t bytes) {
        maxSlots_ = kMinTableSlots;
        while (maxSlots_ * 2 * sizeof(std::uint64_t) <= bytes) maxSlots_ *= 2;
        slots_.assign(std::min(kFirstTableSlots, maxSlots_), 0);
    }

    void Prefetch(std::uint64_t key) const {
        if (key == 0) key = 1;
        __builtin_prefetch(&slots_[key & (slots_.size() - 1)]);
    }

    // Full: the key is not in the table and there is no room for it.
    Insert insert(std::uint64_t key) {
        if (key == 0) key = 1;  // 0 marks an empty slot
        if ((count_ + 1) * 4 > slots_.size() * 3) {
            if (slots_.size() >= maxSlots_) return contains(key) ? Insert::Seen : Insert::Full;
            grow();
        }
        return place(slots_, key) ? (++count_, Insert::Added) : Insert::Seen;
    }

private:
    bool contains(std::uint64_t key) const {
        const std::size_t mask = slots_.size() - 1;
        for (std::size_t i = key & mask;; i = (i + 1) & mask) {
            if (slots_[i] == key) return true;
            if (slots_[i] == 0) return false;
        }
    }
    static bool place(std::vector<std::uint64_t>& slots, std::uint64_t key) {
        const std::size_t mask = slots.size() - 1;
        for (std::size_t i = key & mask;; i = (i + 1) & mask) {
            if (slots[i] == key) return false;
            if (slots[i] == 0) {
                slots[i] = key;
                return true;
            }
        }
    }
    void grow() {
        std::vector<std::uint64_t> bigger(slots_.size() * 2, 0);
        for (std::uint64_t key : slots_)
            if (key != 0) place(bigger, key);
        slots_.swap(bigger);
    }

    std::vector<std::uint64_t> slots_;
    std::size_t maxSlots_ = 0;
    std::size_t count_ = 0;
};

// The win-finder's passes: the first in the plain order, the others with the order shaken so much
// that it is mostly random, still leaning towards the plain order. Wins found late by one order
// are often found early by another, so many short passes find more than one long one.
constexpr int kFinderPasses = 32;
constexpr std::uint64_t kFinderPassNodes = 2'000;  // the fewest positions a pass is given
constexpr int kFinderShake = 1'000;                // the most a move's score is raised in a pass
// The win-finder's beams: their share of its budget, the first beam's width and each next one's
// growth, and how they weigh a position's progress (cards home, face-down cards, empty columns).
constexpr double kBeamShare = 0.5;
constexpr std::size_t kBeamFirstWidth = 128;
constexpr std::size_t kBeamGrowth = 4;
constexpr std::size_t kBeamMaxWidth = 8192;  // the widest beam: some 7 MiB of positions and candidates
struct Weights {
    int home;      // a card home
    int down;      // off a face-down card
    int downDeep;  // off the face-down cards of a column for each pair of them (buried ones weigh more)
    int empty;     // an empty column
};
// Each width is tried with each of these: different ways of judging find different wins.
constexpr Weights kBeamWeights[] = {{10, 15, 0, 5}, {10, 15, 15, 5}, {20, 10, 0, 5}};
constexpr std::int64_t kBeamTieRange = 4096;  // ties broken by the key, within one unit of progress

class Search {
public:
    // `finder`: a short search that only looks for wins, in a smaller space that can miss some
    // (see Generate); `shake` seeds the shaken order of its later passes (0: the plain order).
    Search(const Limits& limits, const std::atomic<bool>* cancel, bool drawThree, bool finder = false,
           std::uint64_t shake = 0)
        : limits_(limits),
          cancel_(cancel),
          drawThree_(drawThree),
          finder_(finder),
          shake_(shake),
          table_(limits.tableBytes) {}

    // True when a win was found (the line is then complete); false with `stopped` when a budget ran
    // out, else the whole space was seen.
    bool Run(const State& start) {
        root_ = start;
        keys_.Start(start);
        if (!finder_ && limits_.finderShare > 0)
            finderAt_ = std::min<std::uint64_t>(limits_.finderAfter, limits_.nodes / 8);
        State first;
        std::uint64_t firstKey = 0;
        Prepare(start, nullptr, first, firstKey);
        if (!Dfs(first, firstKey, 0)) return false;
        if (finderWon_) return true;  // the finder wrote its own line
        // The search keeps only the moves of its path; the winning line is played again.
        RecordPath();
        return true;
    }

    bool FinderWon() const { return finderWon_; }  // the line is the win-finder's

    std::vector<Step> line;
    std::uint64_t nodes = 0;
    bool stopped = false;
    Stop stop = Stop::None;

private:
    using Clock = std::chrono::steady_clock;

    // The position after `move` (none: the position itself) with its safe cards played, and its
    // key; the key's table slot is fetched into the cache while the search is still elsewhere.
    // `loose`: `from` was made by a series left uncovered, whose cards may go home now.
    void Prepare(const State& from, const Move* move, State& out, std::uint64_t& key, bool loose = false) {
        out = from;
        if (move) Apply(out, *move);
        // Cards coming down make no top safe; cards going home may make any safe (a series can
        // send the card its cover leaves home while more come down).
        const bool noneHome = move && out.left >= from.left && move->kind != Kind::HomeSeries;
        PlaySafeCards(out, HomeAtOnceAfter(move), noneHome && !loose ? out.dirty : kAllDirty);
        key = keys_.Of(out, CanonicalTurned(out));
        table_.Prefetch(key);
    }

    // `s` has its safe cards played; `key` is its key.
    bool Dfs(const State& s, std::uint64_t key, int depth) {
        if (s.left == 0) {
            path_.resize(static_cast<std::size_t>(depth));
            return true;
        }
        if (depth >= kMaxDepth) return GiveUp(Stop::Depth);
        if (static_cast<int>(pathKeys_.size()) <= depth)
            pathKeys_.resize(static_cast<std::size_t>(depth) + 1);
        pathKeys_[static_cast<std::size_t>(depth)] = key;
        switch (table_.insert(key)) {
            case Table::Insert::Seen:
                return false;
            case Table::Insert::Full:
                // No room to keep it: the position is searched all the same, so the search stays
                // complete and only repeats work; a position already on the path is a loop.
                if (std::find(pathKeys_.begin(), pathKeys_.begin() + depth, key) != pathKeys_.begin() + depth)
                    return false;
                break;
            case Table::Insert::Added:
                break;
        }
        if (++nodes > limits_.nodes) return GiveUp(Stop::Nodes);
        if (nodes % kTimeCheckEvery == 0) {
            if (const Stop why = OutOfTime(); why != Stop::None) return GiveUp(why);
        }
        if (nodes == finderAt_ && FindWin()) return finderWon_ = true;

        while (static_cast<int>(moves_.size()) <= depth) moves_.emplace_back();
        if (static_cast<int>(path_.size()) <= depth) path_.resize(static_cast<std::size_t>(depth) + 1);
        std::vector<Move>& moves = moves_[depth];
        Generate(s, moves);
        if (finder_ && shake_ != 0)
            for (Move& m : moves) m.score = static_cast<std::int16_t>(m.score + Shake());
        SortByScore(moves);
        // Every child is made before the first is searched, so that their table slots are all on
        // their way at once.
        while (static_cast<int>(children_.size()) <= depth) children_.emplace_back();
        std::vector<Child>& children = children_[depth];
        // Only ever grown: each entry is written over whole, so none is cleared first.
        const std::size_t count = moves.size();
        if (children.size() < count) children.resize(count);
        Child* child = children.data();
        const bool loose = depth > 0 && !HomeAtOnceAfter(&path_[static_cast<std::size_t>(depth) - 1]);
        for (std::size_t k = 0; k < count; ++k) Prepare(s, &moves[k], child[k].state, child[k].key, loose);
        for (std::size_t k = 0; k < count; ++k) {
            path_[static_cast<std::size_t>(depth)] = moves[k];
            if (Dfs(child[k].state, child[k].key, depth + 1)) return true;
            if (stopped) break;
        }
        return false;
    }

    // Deals that take long are mostly won along a line the full search reaches late. Once this
    // search has taken `finderAfter` positions, the win-finder gets a share of what is left of
    // every budget; then this search goes on with the rest. Only this search can prove a loss.
    // The finder first makes one depth-first pass in the plain order, then beams of growing width
    // (half of its budget), then depth-first passes in differently shaken orders.
    bool FindWin() {
        const double share = limits_.finderShare;
        Limits total = limits_;
        total.nodes = static_cast<std::uint64_t>(static_cast<double>(limits_.nodes - nodes) * share);
        if (limits_.cpuSeconds > 0) total.cpuSeconds = (limits_.cpuSeconds - CpuSpent()) * share;
        if (limits_.seconds > 0) total.seconds = (limits_.seconds - Spent()) * share;
        total.tableBytes = limits_.tableBytes / 4;
        if (!limits_.finderPasses) return Beams(total) == Found::Won;
        Limits beams = Part(total, kBeamShare);
        Limits passes = Part(total, 1 - kBeamShare);
        const int count =
            static_cast<int>(std::clamp<std::uint64_t>(passes.nodes / kFinderPassNodes, 1, kFinderPasses));
        for (int pass = 0; pass < count; ++pass) {
            const Found found = Pass(pass, count - pass, passes);
            if (found == Found::Going && pass == 0) {
                if (const Found beamed = Beams(beams); beamed != Found::Going) return beamed == Found::Won;
            } else if (found != Found::Going) {
                return found == Found::Won;
            }
        }
        return false;
    }

    // What a part of the win-finder came to: a win, the end of the finder (its whole space seen, or
    // the player gave up), or neither.
    enum class Found { Won, Ended, Going };

    // One depth-first pass of the finder, with its part of what is left for the `left` passes.
    Found Pass(int pass, int left, Limits& passes) {
        Limits one = passes;
        one.nodes = passes.nodes / static_cast<std::uint64_t>(left);
        one.cpuSeconds = passes.cpuSeconds / left;
        one.seconds = passes.seconds / left;
        if (Spent(one)) return Found::Ended;
        Search finder(one, cancel_, drawThree_, true, static_cast<std::uint64_t>(pass));
        const bool won = finder.Run(root_);
        Charge(finder, passes);
        if (won) return TakeLine(finder);
        // Its whole space seen, or the player gave up: another order finds nothing more.
        if (!finder.stopped || finder.stop == Stop::Cancel) return Found::Ended;
        return Found::Going;
    }

    // The finder's beams, ever wider, within `beams`.
    Found Beams(Limits& beams) {
        for (std::size_t width = kBeamFirstWidth; width <= kBeamMaxWidth && !Spent(beams);
             width *= kBeamGrowth) {
            for (const Weights& weights : kBeamWeights) {
                Search beam(beams, cancel_, drawThree_, true);
                const bool won = beam.Beam(root_, width, weights);
                Charge(beam, beams);
                if (won) return TakeLine(beam);
                if (beam.stop == Stop::Cancel) return Found::Ended;
                if (beam.stopped) return Found::Going;
                if (!beam.beamCut_) return Found::Ended;  // it kept every position: the whole space seen
                if (Spent(beams)) return Found::Going;
            }
        }
        return Found::Going;
    }

    // A part of the finder's spending, taken from its budget and counted in this search's nodes.
    void Charge(const Search& finder, Limits& budget) {
        nodes += finder.nodes;
        budget.nodes -= std::min(budget.nodes, finder.nodes);
        budget.cpuSeconds -= finder.CpuSpent();
        budget.seconds -= finder.Spent();
    }

    // `share` of each budget in `limits`.
    static Limits Part(const Limits& limits, double share) {
        Limits part = limits;
        part.nodes = static_cast<std::uint64_t>(static_cast<double>(limits.nodes) * share);
        part.cpuSeconds = limits.cpuSeconds * share;
        part.seconds = limits.seconds * share;
        return part;
    }

    // Whether a budget of the finder's is used up. The finder overruns its budgets a little, and a
    // clock budget at or under 0 would read as none at all.
    bool Spent(const Limits& part) const {
        return part.nodes == 0 || (limits_.cpuSeconds > 0 && part.cpuSeconds <= 0) ||
               (limits_.seconds > 0 && part.seconds <= 0);
    }

    Found TakeLine(Search& finder) {
        line = std::move(finder.line);
        return Found::Won;
    }

    // A beam search for the win-finder: each round keeps the `width` most advanced (see Progress)
    // of the new positions one move further on. It looks broad where a depth-first pass looks deep,
    // so it does not spend itself under one early bad move; on deals the full search could not
    // decide in a second, beams of a few hundred positions find wins that no shaken pass finds.
    bool Beam(const State& start, std::size_t width, const Weights& weights) {
        root_ = start;
        keys_.Start(start);
        // A new position is judged in a scratch copy and kept as its parent, move and score alone;
        // only the positions a round keeps are made again for the next round.
        struct Candidate {
            std::int64_t score;
            BeamBack back;
        };
        std::vector<std::vector<BeamBack>> backs;  // per round: how each of its positions was reached
        std::vector<State> layer(1), next;
        std::vector<Candidate> children;
        std::uint64_t key = 0;
        Prepare(start, nullptr, layer[0], key);
        table_.insert(key);
        backs.push_back({BeamBack{-1, {}}});
        std::vector<Move> moves;
        State child;
        for (int depth = 0; !layer.empty(); ++depth) {
            if (depth >= kMaxDepth) return GiveUp(Stop::Depth);
            children.clear();
            for (std::size_t i = 0; i < layer.size(); ++i) {
                const State& s = layer[i];
                if (s.left == 0) return BeamWon(backs, static_cast<std::int32_t>(i));
                if (++nodes > limits_.nodes) return GiveUp(Stop::Nodes);
                if (nodes % kTimeCheckEvery == 0) {
                    if (const Stop why = OutOfTime(); why != Stop::None) return GiveUp(why);
                }
                Generate(s, moves);
                for (const Move& m : moves) {
                    std::uint64_t k = 0;
                    Prepare(s, &m, child, k);
                    // A position seen before (kept or not) is not kept again; a full table keeps
                    // none, so that the beam still ends.
                    if (table_.insert(k) != Table::Insert::Added) continue;
                    // Equal progress in an order fixed by the key: no move kind is preferred.
                    children.push_back({Progress(child, weights) * kBeamTieRange +
                                            static_cast<std::int64_t>(Mix(k) % kBeamTieRange),
                                        {static_cast<std::int32_t>(i), m}});
                }
            }
            if (children.size() > width) {
                beamCut_ = true;
                std::nth_element(children.begin(), children.begin() + static_cast<std::ptrdiff_t>(width),
                                 children.end(),
                                 [](const Candidate& a, const Candidate& b) { return a.score > b.score; });
                children.resize(width);
            }
            backs.emplace_back();
            next.resize(children.size());
            for (std::size_t j = 0; j < children.size(); ++j) {
                const BeamBack& back = children[j].back;
                backs.back().push_back(back);
                Prepare(layer[static_cast<std::size_t>(back.parent)], &back.move, next[j], key);
            }
            layer.swap(next);
        }
        return false;
    }

    // How far a position is on the way to a win, for the beam: cards home, face-down cards turned
    // over and empty columns.
    static std::int64_t Progress(const State& s, const Weights& w) {
        int home = 0, down = 0, deep = 0, empty = 0;
        for (int k = 0; k < kSuits; ++k) home += s.found[k];
        for (int c = 0; c < kTableau; ++c) {
            down += s.down[c];
            deep += s.down[c] * (s.down[c] - 1) / 2;
            empty += s.len[c] == 0;
        }
        return w.home * home - w.down * down - w.downDeep * deep + w.empty * empty;
    }

    // A position of a beam's round: its parent in the round before and the move from there.
    struct BeamBack {
        std::int32_t parent;
        Move move;
    };

    // The beam's line: the moves back to the root, played again.
    bool BeamWon(const std::vector<std::vector<BeamBack>>& backs, std::int32_t at) {
        path_.clear();
        for (std::size_t depth = backs.size() - 1; depth > 0; --depth) {
            const BeamBack& back = backs[depth][static_cast<std::size_t>(at)];
            path_.push_back(back.move);
            at = back.parent;
        }
        std::reverse(path_.begin(), path_.end());
        RecordPath();
        return true;
    }

    // The moves of `path_` played again from the root with every step written down to `line`.
    void RecordPath() {
        recording_ = true;
        State s = root_;
        const Move* last = nullptr;
        for (const Move& move : path_) {
            PlaySafeCards(s, HomeAtOnceAfter(last));
            Apply(s, move);
            last = &move;
        }
        PlaySafeCards(s, HomeAtOnceAfter(last));
    }

    double CpuSpent() const { return ThreadCpuSeconds() - cpuStart_; }
    double Spent() const { return std::chrono::duration<double>(Clock::now() - start_).count(); }

    // Highest score first, equal scores in the order generated; the lists are short.
    static void SortByScore(std::vector<Move>& moves) {
        for (std::size_t i = 1; i < moves.size(); ++i) {
            const Move m = moves[i];
            std::size_t j = i;
            for (; j > 0 && moves[j - 1].score < m.score; --j) moves[j] = moves[j - 1];
            moves[j] = m;
        }
    }

    // The shaken order's next raise of a score (a small fixed generator: passes replay alike).
    std::int16_t Shake() {
        shake_ = shake_ * 6364136223846793005ULL + 1442695040888963407ULL;
        return static_cast<std::int16_t>((shake_ >> 33) % kFinderShake);
    }

    void Record(const Step& step) {
        if (recording_) line.push_back(step);
    }

    bool GiveUp(Stop why) {
        stopped = true;
        stop = why;
        return false;
    }

    Stop OutOfTime() const {
        if (cancel_ && cancel_->load(std::memory_order_relaxed)) return Stop::Cancel;
        if (limits_.seconds > 0 &&
            std::chrono::duration<double>(Clock::now() - start_).count() > limits_.seconds)
            return Stop::Time;
        if (limits_.cpuSeconds > 0 && ThreadCpuSeconds() - cpuStart_ > limits_.cpuSeconds) return Stop::Time;
        return Stop::None;
    }

    // ---- Rules ----

    // A card no other card could ever need: nothing may lie on it once the cards of the other
    // colour one rank lower are home, and those could only come back down for cards that are home
    // too. Aces and Twos are always safe: nothing lies on an Ace, and an Ace never needs a Two.
    static bool IsSafe(const State& s, int card) { return s.GoesHome(card) && NoneNeeds(s, card); }

    // The part of IsSafe that the other suits' foundations decide.
    static bool NoneNeeds(const State& s, int card) {
        const int r = Rank(card);
        if (r <= 1) return true;
        const int other = Colour(card) == 0 ? 2 : 0;  // the first suit of the other colour
        return s.found[other] >= r && s.found[other + 1] >= r && s.found[Suit(card) ^ 1] >= r - 1;
    }
    // The same on the foundations `found` (as a move will leave them).
    static bool NoneNeeds(const std::array<int, kSuits>& found, int card) {
        const int r = Rank(card);
        if (r <= 1) return true;
        const int other = Colour(card) == 0 ? 2 : 0;
        return found[other] >= r && found[other + 1] >= r && found[Suit(card) ^ 1] >= r - 1;
    }

    int HomeColumn(State& s, int suit) {
        if (s.home[suit] >= 0) return s.home[suit];
        for (int f = kFirstHome; f < kFirstHome + kSuits; ++f) {
            bool used = false;
            for (int k = 0; k < kSuits; ++k) used = used || s.home[k] == f;
            if (!used) return s.home[suit] = static_cast<std::int8_t>(f);
        }
        return kFirstHome;  // unreachable: four suits, four foundations
    }

    static void Uncover(State& s, int c) {
        if (s.down[c] > 0 && s.down[c] >= s.len[c]) s.down[c] = s.len[c] - 1;
    }

    void SendHome(State& s, int card) {
        ++s.found[Suit(card)];
        --s.left;
    }

    // Whether the cards a move leaves on top of face-up cards go home at once when they can (see
    // PlaySafeCards): after any move (none: the position itself) but a series of foundation cards
    // brought down with no cover, which goes on with the next move (see DownSeries).
    bool HomeAtOnceAfter(const Move* move) const {
        return limits_.homeAtOnce && !finder_ &&
               (move == nullptr || move->kind != Kind::HomeSeries || move->from2 >= 0);
    }

    // A top card lying on a face-up card that can go home, and that card coming straight back
    // down onto the same card, are one move apart each way: the two positions are both won or
    // both lost, and only the one with the card at home is searched. (Whether the top goes home
    // is asked by TopsGoingHome.)
    static bool LiesOnFaceUpCard(const State& s, int c) { return s.len[c] >= 2 && s.down[c] + 1 < s.len[c]; }

    // The columns of `columns` whose top card goes home now, found with no branch to miss on each
    // column's top, as most tops do not go home.
    static unsigned TopsGoingHome(const State& s, unsigned columns) {
        constexpr int kNoCard = 63;  // a bit GoingHome never sets
        const std::uint64_t home = s.GoingHome();
        unsigned going = 0;
        for (unsigned left = columns; left != 0; left &= left - 1) {
            const int c = std::countr_zero(left);
            const int top = s.len[c] > 0 ? s.col[c][s.len[c] - 1] : kNoCard;
            going |= static_cast<unsigned>(home >> top & 1u) << c;
        }
        return going;
    }

    // Safe cards home (with `safeFoundation`), and with `homeAtOnce` every top card that goes
    // home and LiesOnFaceUpCard. `check`: the columns whose top may have become safe or come back alike. A
    // position made by Prepare has no such top left (but after a series left uncovered), so after
    // a move only the columns it changed need a look, unless the foundations grew (cards coming
    // down make no other top go home); once a card goes home, every column does.
    void PlaySafeCards(State& s, bool homeAtOnce, std::uint8_t check = kAllDirty) {
        const bool safe = limits_.safeFoundation;
        if (!safe && !homeAtOnce) return;
        for (bool again = true; again;) {
            again = false;
            for (unsigned columns = TopsGoingHome(s, check & kColumns); columns != 0;
                 columns &= columns - 1) {
                const int c = std::countr_zero(columns);
                const int card = s.Top(c);
                if (!(homeAtOnce && LiesOnFaceUpCard(s, c)) && !(safe && NoneNeeds(s, card))) continue;
                check = kAllDirty;
                Record({Step::Kind::Column, c, s.len[c] - 1, HomeColumn(s, Suit(card)), card});
                --s.len[c];
                s.dirty |= static_cast<std::uint8_t>(1u << c);
                Uncover(s, c);
                SendHome(s, card);
                // The later columns are looked at too, against the foundations as they are now.
                columns = TopsGoingHome(s, kColumns & ~((2u << c) - 1)) | (1u << c);
                again = true;
            }
            // The stock and waste give cards home only as safe cards, and only in draw-one, where
            // every talon card stays in reach; in draw-three a waste card's leaving changes which
            // cards later passes turn up.
            if (!safe || drawThree_) continue;
            // Mostly none of the four cards that go home now is in the stock or waste: the bits tell.
            const std::uint64_t going = s.talonCards & s.GoingHome();
            if (going == 0) continue;
            if (limits_.stockHome && StockCardHome(s, going)) {
                check = kAllDirty;  // its foundation grew: any top may now be safe
                again = true;
                continue;
            }
            if (s.turned > 0 && IsSafe(s, s.talon[s.turned - 1])) {
                const int card = s.talon[s.turned - 1];
                Record({Step::Kind::Waste, -1, -1, HomeColumn(s, Suit(card)), card});
                TakeFromTalon(s, s.turned);
                SendHome(s, card);
                check = kAllDirty;
                again = true;
            }
        }
    }

    // In draw-one a stock card that can go home is as good at home as in the stock, so long as the
    // card under it at home is one no card can need (see docs/solver.md): from home it comes back
    // down wherever it could have been played from the stock. Sends the first such card home.
    // `going`: the cards of the stock and waste that go home now.
    bool StockCardHome(State& s, std::uint64_t going) {
        std::uint64_t ready = 0;  // those whose card under them at home no card can need
        for (; going != 0; going &= going - 1) {
            const int card = std::countr_zero(going);
            if (Rank(card) == 0 || NoneNeeds(s, card - 4)) ready |= Bit(card);
        }
        if (ready == 0) return false;
        for (int i = 0; i < s.talonLen; ++i) {  // the first of them in the stock and waste
            const int card = s.talon[i];
            if ((ready & Bit(card)) == 0) continue;
            DrawTo(s, i + 1);
            Record({Step::Kind::Waste, -1, -1, HomeColumn(s, Suit(card)), card});
            TakeFromTalon(s, i + 1);
            SendHome(s, card);
            return true;
        }
        return false;
    }

    static void TakeFromTalon(State& s, int turned) {
        s.talonCards &= ~Bit(s.talon[turned - 1]);
        for (int i = turned - 1; i + 1 < s.talonLen; ++i) s.talon[i] = s.talon[i + 1];
        --s.talonLen;
        s.dirty |= kTalonDirty;
        s.turned = static_cast<std::uint8_t>(turned - 1);
    }

    // Waste sizes the stock can go to and come back from are one position: in draw-one all of
    // them; in draw-three those a fresh pass after a recycle reaches, which stand as 0.
    int CanonicalTurned(const State& s) const { return kTurns[drawThree_][s.talonLen][s.turned].canonical; }

    int NextTurned(const State& s, int turned) const { return NextTurned(drawThree_, s.talonLen, turned); }
    static int NextTurned(bool drawThree, int talonLen, int turned) {
        if (turned >= talonLen) return 0;  // a recycle
        return drawThree && talonLen - turned >= 3 ? turned + 3 : turned + 1;
    }

    // What the stock can do from a waste size: the waste sizes it can reach, fewest taps first
    // (each puts one card on top), and the waste size that stands for this one in the key. Both
    // hang on the sizes of the waste and of the talon alone, so they are worked out once for all.
    struct Turns {
        std::uint8_t count;
        std::uint8_t canonical;
        std::uint8_t turned[kMaxTalon];
    };

    static Turns MakeTurns(bool drawThree, int talonLen, int turned) {
        Turns r{};
        if (!drawThree) {  // one card a tap: the waste's top, the rest of the stock, the waste again
            int t = turned > 0 ? turned : 1;
            for (int k = 0; k < talonLen; ++k) {
                r.turned[k] = static_cast<std::uint8_t>(t);
                t = t == talonLen ? 1 : t + 1;
            }
            r.count = static_cast<std::uint8_t>(talonLen);
            return r;
        }
        bool seen[kMaxTalon + 1] = {};
        int t = turned;
        seen[t] = true;
        if (t > 0) r.turned[r.count++] = static_cast<std::uint8_t>(t);
        for (;;) {
            t = NextTurned(drawThree, talonLen, t);
            if (seen[t]) break;
            seen[t] = true;
            if (t > 0) r.turned[r.count++] = static_cast<std::uint8_t>(t);
        }
        r.canonical = static_cast<std::uint8_t>(turned);
        for (int f = 0;; f += 3) {
            if (f == turned) r.canonical = 0;
            if (f >= turned || talonLen - f < 3) break;
        }
        // Past the last whole three, a fresh pass goes one card at a time to the end.
        int last = 0;
        while (talonLen - last >= 3) last += 3;
        if (turned >= last) r.canonical = 0;
        return r;
    }

    using TurnsTable = std::array<std::array<std::array<Turns, kMaxTalon + 1>, kMaxTalon + 1>, 2>;
    static inline const TurnsTable kTurns = [] {
        TurnsTable t{};
        for (int three = 0; three < 2; ++three)
            for (int len = 0; len <= kMaxTalon; ++len)
                for (int turned = 0; turned <= len; ++turned)
                    t[three][len][turned] = MakeTurns(three, len, turned);
        return t;
    }();

    // Empty tableau columns are alike: a King is offered only the first of them.
    int FirstEmpty(const State& s, int except) const {
        for (int c = 0; c < kTableau; ++c)
            if (s.len[c] == 0 && c != except) return c;
        return -1;
    }

    // A card's places on the tableau kept aside, to be made into the moves that go on from them.
    struct Places {
        Move at[kTableau];
        int count = 0;
        void push_back(const Move& move) { at[count++] = move; }
    };

    template <typename Moves>
    [[gnu::always_inline]] void AddToTableau(const State& s, int card, int except, Move move,
                                             Moves& moves) const {
        if (engine::IsKing(card)) {
            for (int c = 0; c < kTableau; ++c) {
                if (s.len[c] != 0 || c == except) continue;
                if (limits_.pruneShuffles && c != FirstEmpty(s, except)) continue;
                move.to = static_cast<std::int8_t>(c);
                moves.push_back(move);
            }
            return;
        }
        // The two cards it may lie on, each on top of at most one column; lower column first.
        const int onto = FirstOnto(card);
        int a = topAt_[onto], b = topAt_[onto + 1];
        if (a == except) a = -1;
        if (b == except) b = -1;
        if (a > b) std::swap(a, b);  // with one place, it is b
        if (a >= 0) {
            move.to = static_cast<std::int8_t>(a);
            moves.push_back(move);
        }
        if (b >= 0) {
            move.to = static_cast<std::int8_t>(b);
            moves.push_back(move);
        }
    }

    // Whether the tableau has a place for the card now (`topAt_` filled).
    bool HasPlace(const State& s, int card) const {
        if (engine::IsKing(card)) return FirstEmpty(s, -1) >= 0;
        const int onto = FirstOnto(card);
        return topAt_[onto] >= 0 || topAt_[onto + 1] >= 0;
    }

    void Generate(const State& s, std::vector<Move>& moves) const {
        moves.clear();
        const Turns& reachable = kTurns[drawThree_][s.talonLen][s.turned];
        const std::uint8_t* turns = reachable.turned;
        const int count = reachable.count;
        const bool homeAtOnce = HomeAtOnceAfter(nullptr);
        std::uint64_t covers = 0, reach = 0;  // worked out the first time they are needed
        bool reachKnown = false;
        auto inReach = [&] {
            if (!reachKnown) {
                covers = Covers(s, turns, count);
                reach = covers | HomeInReach(s, homeAtOnce);
            }
            reachKnown = true;
            return reach;
        };
        auto findPlaces = [&] { inReach(); };  // in draw-one Covers finds the places too
        topAt_.fill(-1);
        for (int c = 0; c < kTableau; ++c)
            if (s.len[c] > 0) topAt_[s.Top(c)] = static_cast<std::int8_t>(c);
        for (int c = 0; c < kTableau; ++c) {
            if (s.len[c] == 0) continue;
            const int top = s.Top(c);
            const bool topUncovers = s.len[c] - 1 == s.down[c] && s.down[c] > 0;
            if (s.GoesHome(top)) {
                const int score = topUncovers ? kScoreUncover + kScorePerHidden * s.down[c] : kScoreHome;
                moves.push_back({Kind::TableauToHome, static_cast<std::int8_t>(c),
                                 static_cast<std::int8_t>(s.len[c] - 1), -1, 0,
                                 static_cast<std::int16_t>(score)});
            }
            // The run from place i of column c up to its top.
            auto runMove = [&](Kind kind, int i, int score) {
                AddToTableau(s, s.col[c][i], c,
                             {kind, static_cast<std::int8_t>(c), static_cast<std::int8_t>(i), -1, 0,
                              static_cast<std::int16_t>(score)},
                             moves);
            };
            // The run from the first face-up card up.
            const int down = s.down[c];
            const int bottom = s.col[c][down];
            if (down > 0) {
                runMove(Kind::TableauToTableau, down, kScoreUncover + kScorePerHidden * down);
            } else if (engine::IsKing(bottom)) {
                // A whole column to an empty one: the same position.
                if (!limits_.pruneShuffles) runMove(Kind::TableauToTableau, 0, kScoreOther);
            } else if (limits_.emptyForKings && (drawThree_ || (s.talonCards & kKings) == 0)) {
                // A column is emptied only for a King to go there at once (see EmptyForKings).
                EmptyForKings(s, c, bottom, turns, count, inReach, moves);
            } else {
                runMove(Kind::TableauToTableau, 0, kScoreEmpties);
            }
            // Runs lying on a face-up card can only go onto that card's twin (same rank and
            // colour): worth it only when the card they leave then goes home.
            if (s.len[c] - down < 2) continue;
            if (!limits_.pruneShuffles) {
                for (int i = down + 1; i < s.len[c]; ++i) runMove(Kind::TableauToTableau, i, kScoreOther);
                continue;
            }
            for (unsigned at = ShufflesFrom(s, c); at != 0; at &= at - 1)
                runMove(Kind::Shuffle, std::countr_zero(at), kScoreShuffle);
        }

        for (int k = 0; k < count; ++k) {
            const int card = s.talon[turns[k] - 1];
            // A stock card that can go home is always offered home: waiting for the next card of
            // its suit to come free lost wins (see docs/solver.md).
            if (s.GoesHome(card)) moves.push_back({Kind::TalonToHome, -1, -1, -1, turns[k], kScoreTalonHome});
            // In draw-one a stock card stays in reach: it goes to the tableau only to hold a card
            // that could lie on it, and that card follows at once (the play can wait till then).
            if (limits_.pruneShuffles && !drawThree_) {
                if ((inReach() & kHoldable[card]) == 0) continue;
                findPlaces();
                Places places;
                AddToTableau(s, card, -1, {Kind::TalonToTableau, -1, -1, -1, turns[k], kScoreTalon}, places);
                for (int m = 0; m < places.count; ++m)
                    AddFollowers(s, places.at[m], card, std::uint32_t{1} << (turns[k] - 1), inReach(), moves);
                continue;
            }
            AddToTableau(s, card, -1, {Kind::TalonToTableau, -1, -1, -1, turns[k], kScoreTalon}, moves);
        }

        for (int suit = 0; suit < kSuits; ++suit) {
            if (s.found[suit] == 0 || finder_) continue;  // the finder never takes a card back down
            const int card = suit + 4 * (s.found[suit] - 1);
            // A safe card would go straight back; nothing it could hold is still out.
            if (limits_.safeFoundation && NoneNeeds(s, card)) continue;
            // A card comes down only to hold others (it, or the cards under it at home after it);
            // until one that could is in reach, it waits at home.
            if (!HasPlace(s, card)) continue;
            if (homeAtOnce && !engine::IsKing(card)) continue;  // see DownSeries
            if (limits_.pruneShuffles && (inReach() & kHoldableBelow[card]) == 0) continue;
            AddToTableau(s, card, -1,
                         {Kind::HomeToTableau, static_cast<std::int8_t>(suit), -1, -1, 0, kScoreHomeDown},
                         moves);
        }
        if (homeAtOnce) {
            auto coversNow = [&] {
                inReach();
                return covers;
            };
            DownSeries(s, coversNow, findPlaces, moves);
        }
    }

    // With `homeAtOnce` a card (no King) that comes down from a foundation onto a tableau card
    // would go straight back home unless the same move covers it. So foundation cards come down
    // only in one compound move: one to three of them, each onto a tableau top or onto one that
    // came down before it, highest rank first (equal ranks by suit), and the last then covered by
    // a run from the tableau or a card the stock brings on top (`covers`: the cards face up in
    // the tableau and those the stock can bring on top). A move of three with no cover leaves its
    // position searched as it is, so that longer series go on from there, while a card of a lower
    // rank still at home could come down last and be covered.
    template <typename CoversFn, typename FindPlacesFn>
    void DownSeries(const State& s, CoversFn& coversNow, FindPlacesFn& findPlaces,
                    std::vector<Move>& moves) const {
        // The cards at home that a cover could lie on: no series is made without one.
        std::uint64_t coverable = HomeInReach(s, true) & ~kKings;
        if (limits_.safeFoundation) coverable &= ~SafeAtHome(s);
        if (coverable == 0) return;
        const std::uint64_t covers = coversNow();
        coverable &= Holders(covers);
        if (coverable == 0) return;
        if (!drawThree_) findPlaces();  // for CanFollow
        std::array<int, kTableau> tops{};
        for (int c = 0; c < kTableau; ++c) tops[c] = s.len[c] > 0 ? s.Top(c) : -1;
        std::array<int, kSuits> found{};
        for (int k = 0; k < kSuits; ++k) found[k] = s.found[k];
        const Move series{Kind::HomeSeries, 0, 0, -1, 0, kScoreHomeDown};
        ExtendDownSeries(s, covers, coverable, tops, found, series, moves);
    }

    void ExtendDownSeries(const State& s, std::uint64_t covers, std::uint64_t coverable,
                          std::array<int, kTableau>& tops, std::array<int, kSuits>& found, const Move& series,
                          std::vector<Move>& moves) const {
        const int made = series.index;
        const int lastSuit = made == 0 ? -1 : (series.chain >> (kDownBits * (made - 1))) & 3;
        const int lastRank = made == 0 ? 99 : Rank(lastSuit + 4 * found[lastSuit]);
        for (int suit = 0; suit < kSuits; ++suit) {
            if (found[suit] == 0) continue;
            const int card = suit + 4 * (found[suit] - 1);
            if (engine::IsKing(card)) continue;  // an empty column takes it: a move of its own
            if (Rank(card) > lastRank || (Rank(card) == lastRank && suit <= lastSuit)) continue;
            // A safe card would go straight back; nothing it could hold is still out.
            if (limits_.safeFoundation && NoneNeeds(s, card)) continue;
            // Cards that could still come down after this one and be covered: lower ranks, and
            // the same rank in the suits after it.
            const std::uint64_t sameRankAfter = (Bit(4 * Rank(card) + 4) - 1) & ~(Bit(card + 1) - 1);
            const std::uint64_t later = coverable & (RanksBelow(card) | sameRankAfter) & ~AtHomeAbove(found);
            const bool coverNow = (coverable & Bit(card)) != 0;
            if (!coverNow && (later == 0 || (made + 1 == kMaxDownSeries && (later & RanksBelow(card)) == 0)))
                continue;
            for (int to = 0; to < kTableau; ++to) {
                if (tops[to] < 0 || !Builds(card, tops[to])) continue;
                Move next = series;
                next.chain = series.chain | static_cast<std::uint32_t>(suit | to << 2) << (kDownBits * made);
                next.index = static_cast<std::int8_t>(made + 1);
                next.to = static_cast<std::int8_t>(to);
                if (coverNow) AddCovers(s, found, card, covers, next, moves);
                next.from2 = next.index2 = -1;
                next.turned = 0;
                if (made + 1 == kMaxDownSeries) {
                    // Searched as it is, the series going on from there, only while a card still
                    // at home of a lower rank could come down last and be covered.
                    if ((later & RanksBelow(card)) != 0) moves.push_back(next);
                    continue;
                }
                if (later == 0) continue;
                const int under = tops[to];
                tops[to] = card;
                --found[suit];
                ExtendDownSeries(s, covers, coverable, tops, found, next, moves);
                ++found[suit];
                tops[to] = under;
            }
        }
    }

    // The series `next` with its last card `card` covered at once: by either card that may lie on
    // it, a run's bottom face up in another column or a card the stock brings on top (tableau
    // first). (`Covers` done.)
    void AddCovers(const State& s, const std::array<int, kSuits>& found, int card, std::uint64_t covers,
                   Move next, std::vector<Move>& moves) const {
        const int first = FirstOntoIt(card);
        for (int x = first; x < first + 2; ++x) {
            if ((covers & Bit(x)) == 0) continue;
            int c = 0;
            while (c < kTableau && (faceUp_[c] & Bit(x)) == 0) ++c;
            if (c == next.to) continue;
            if (c < kTableau) {
                int i = s.down[c];
                while (s.col[c][i] != x) ++i;
                // A run lying on a face-up card leaves it for its twin (the series' last card):
                // only when the card it leaves then goes home, in the same move, as for any run.
                if (limits_.pruneShuffles && i > s.down[c]) {
                    const int under = s.col[c][i - 1];
                    if (found[Suit(under)] != Rank(under)) continue;
                }
                next.from2 = static_cast<std::int8_t>(c);
                next.index2 = static_cast<std::int8_t>(i);
                next.turned = 0;
            } else {
                const bool follows = CoverFollows();
                if (!follows && limits_.pruneShuffles && !drawThree_ && !CanFollow(s, found, x, next.to))
                    continue;
                int j = 0;
                while (s.talon[j] != x) ++j;
                next.from2 = kFromTalon;
                next.index2 = -1;
                next.turned = static_cast<std::uint8_t>(j + 1);
                if (follows) {
                    std::array<int, kSuits> after = found;  // the foundations once the series is down
                    --after[Suit(card)];
                    CoverFollowers(s, after, next, x, 0, 0, moves);
                    continue;
                }
            }
            moves.push_back(next);
        }
    }

    // Whether a series' cover from the stock comes with its follower (see CoverFollowers).
    bool CoverFollows() const { return limits_.coverFollows && limits_.pruneShuffles && !drawThree_; }

    // The series `cover`, covered by stock card `card` (or, `count` > 0, with the further stock
    // cards `choices` on it, the last being `card`), with what follows onto `card` at once, as for
    // any stock card played (see AddFollowers), judged on the position after the series (`found`):
    // a run's bottom face up in another column (leaving a face-up card only for that card to go
    // home, with stockTwins), or another stock card with what follows it in turn (with
    // stockChains); alone only when a card at home after the series that is not safe could lie on
    // it, which a later series then brings down and covers. (`FindPlaces` done.)
    void CoverFollowers(const State& s, const std::array<int, kSuits>& found, const Move& cover, int card,
                        int count, std::uint32_t choices, std::vector<Move>& moves) const {
        if (Rank(card) == 0) return;  // nothing lies on an Ace
        struct Follower {
            int order;
            std::int8_t from,
                index;  // a tableau column and the run's bottom, or kFromTalon and the card's choice
        };
        Follower followers[2];
        int n = 0;
        bool homeHolds = false;
        const int first = FirstOntoIt(card);
        for (int y = first; y < first + 2; ++y) {
            const int c = placeColumn_[y];
            const int i = placeIndex_[y];
            if (c >= 0 && c < kTableau) {
                if (i < s.down[c] || c == cover.to) continue;
                if (limits_.stockTwins && i > s.down[c]) {
                    const int under = s.col[c][i - 1];
                    if (found[Suit(under)] != Rank(under)) continue;
                }
                followers[n++] = {c * kMaxColumn + i, static_cast<std::int8_t>(c),
                                  static_cast<std::int8_t>(i)};
            } else if (c == kFromTalon) {
                followers[n++] = {kTableau * kMaxColumn + i, kFromTalon, static_cast<std::int8_t>(y - first)};
            } else if (found[Suit(y)] > Rank(y) && !(limits_.safeFoundation && NoneNeeds(found, y))) {
                homeHolds = true;
            }
        }
        if (n == 2 && followers[1].order < followers[0].order) std::swap(followers[0], followers[1]);
        Move play = cover;
        play.chain |= (static_cast<std::uint32_t>(count) | choices << kStockChainCountBits)
                      << kStockChainShift;
        for (int k = 0; k < n; ++k) {
            const Follower& f = followers[k];
            if (f.from == kFromTalon) {
                const std::uint32_t more = choices | static_cast<std::uint32_t>(f.index) << count;
                if (limits_.stockChains) {
                    CoverFollowers(s, found, cover, first + f.index, count + 1, more, moves);
                } else {
                    Move alone = cover;
                    alone.chain |= (static_cast<std::uint32_t>(count + 1) | more << kStockChainCountBits)
                                   << kStockChainShift;
                    moves.push_back(alone);
                }
                continue;
            }
            play.from3 = f.from;
            play.index3 = f.index;
            moves.push_back(play);
        }
        if (homeHolds) {
            play.from3 = play.index3 = -1;
            moves.push_back(play);
        }
    }

    // In draw-one a stock card goes to the tableau only with a card that follows onto it (see
    // AddFollowers), so a series' last card is covered by one only when a card could then follow
    // onto it: a run's bottom face up in another column than `to` (leaving a face-up card only
    // for that card to go home, with stockTwins), a card still at home after the series (`found`
    // before its last card), or another stock card. (`FindPlaces` done.)
    bool CanFollow(const State& s, const std::array<int, kSuits>& found, int card, int to) const {
        if (Rank(card) == 0) return false;
        const int first = FirstOntoIt(card);
        for (int y = first; y < first + 2; ++y) {
            const int c = placeColumn_[y];
            if (c == kFromTalon) return true;
            if (c < 0) {
                if (found[Suit(y)] > Rank(y)) return true;
                continue;
            }
            const int i = placeIndex_[y];
            if (i < s.down[c] || c == to) continue;
            if (limits_.stockTwins && i > s.down[c]) {
                const int under = s.col[c][i - 1];
                if (found[Suit(under)] != Rank(under)) continue;
            }
            return true;
        }
        return false;
    }

    // A run that fills its column, its bottom no King, moved onto another column: the column it
    // leaves is of use only to a King, so the move can wait until a King goes there, and it is
    // made only together with that King's move (the King from the tableau, the stock or a
    // foundation). Until then the run lies where it was, its top the same, and the card it would
    // have covered stays free. In draw-one a stock King goes to the tableau only with a card
    // that follows it, so there the plain move stays while the stock holds a King.
    template <typename InReachFn>
    void EmptyForKings(const State& s, int c, int base, const std::uint8_t* turns, int count,
                       InReachFn& inReach, std::vector<Move>& moves) const {
        Places places;
        AddToTableau(s, base, c, {Kind::EmptyForKing, static_cast<std::int8_t>(c), 0, -1, 0, kScoreEmpties},
                     places);
        for (int m = 0; m < places.count; ++m) {
            Move play = places.at[m];
            for (int d = 0; d < kTableau; ++d) {
                if (d == c || s.len[d] == 0 || s.down[d] == 0 || !engine::IsKing(s.col[d][s.down[d]]))
                    continue;
                play.from2 = static_cast<std::int8_t>(d);
                play.index2 = static_cast<std::int8_t>(s.down[d]);
                moves.push_back(play);
            }
            if (drawThree_) {
                for (int k = 0; k < count; ++k) {
                    if (!engine::IsKing(s.talon[turns[k] - 1])) continue;
                    play.from2 = kFromTalon;
                    play.index2 = -1;
                    play.turned = turns[k];
                    moves.push_back(play);
                }
                play.turned = 0;
            }
            for (int suit = 0; suit < kSuits && !finder_; ++suit) {
                const int king = suit + 4 * (GameData::NUMBER_CARD / kSuits - 1);
                if (s.found[suit] != GameData::NUMBER_CARD / kSuits) continue;
                if (limits_.safeFoundation && NoneNeeds(s, king)) continue;
                if (limits_.pruneShuffles && (inReach() & kHoldableBelow[king]) == 0) continue;
                play.from2 = static_cast<std::int8_t>(kFromHome + suit);
                play.index2 = -1;
                moves.push_back(play);
            }
        }
    }

    // The places in column `c` (a bit each) of the runs that lie on a face-up card going home now.
    // The face-up cards are a run, one rank a card, so each card that goes home can only be at one
    // place: from the bottom's rank down to the one above the top's.
    static unsigned ShufflesFrom(const State& s, int c) {
        const int down = s.down[c];
        const int bottomRank = Rank(s.col[c][down]);
        const int topRank = Rank(s.Top(c));
        unsigned at = 0;
        for (int suit = 0; suit < kSuits; ++suit) {
            const int r = s.found[suit];
            if (r <= topRank || r > bottomRank) continue;
            const int i = down + bottomRank - r;
            if (s.col[c][i] == suit + 4 * r) at |= 2u << i;
        }
        return at;
    }

    // The cards that could be moved now or after some taps on the stock, the foundations left out:
    // face up in the tableau, or in the stock's reach; one bit per card.
    // Each column's face-up cards are kept in `faceUp_`, where a series looks for its cover.
    // In draw-one, where the stock's look-ups need them, the places of the cards are found in the
    // same pass (see FindPlaces).
    std::uint64_t Covers(const State& s, const std::uint8_t* turns, int count) const {
        if (!drawThree_) return FindPlaces(s);
        std::uint64_t reach = 0;
        for (int c = 0; c < kTableau; ++c) {
            std::uint64_t up = 0;
            for (int i = s.down[c]; i < s.len[c]; ++i) up |= Bit(s.col[c][i]);
            faceUp_[c] = up;
            reach |= up;
        }
        for (int k = 0; k < count; ++k) reach |= Bit(s.talon[turns[k] - 1]);
        return reach;
    }

    // The foundations' part of the cards in reach: each top, or with `homeAtOnce` every card at
    // home (a line may have any of them on the tableau, or a series bring it down).
    static std::uint64_t HomeInReach(const State& s, bool homeAtOnce) {
        std::uint64_t reach = 0;
        for (int suit = 0; suit < kSuits; ++suit) {
            if (s.found[suit] == 0) continue;
            reach |= homeAtOnce ? kSuitUpTo[suit][s.found[suit]] : Bit(suit + 4 * (s.found[suit] - 1));
        }
        return reach;
    }

    // The cards of each suit at home above the counts `found`.
    static std::uint64_t AtHomeAbove(const std::array<int, kSuits>& found) {
        std::uint64_t above = 0;
        for (int suit = 0; suit < kSuits; ++suit)
            above |= kSuitUpTo[suit][13] & ~kSuitUpTo[suit][found[suit]];
        return above;
    }

    // The cards at home that no card can need: by NoneNeeds, a suit's ranks up to the smaller of
    // the other colour's foundations and one more than its own colour's other foundation (Aces
    // and Twos always).
    static std::uint64_t SafeAtHome(const State& s) {
        std::uint64_t safe = 0;
        for (int suit = 0; suit < kSuits; ++suit) {
            const int other = suit < 2 ? 2 : 0;
            const int upTo =
                std::max(1, std::min({int{s.found[other]}, int{s.found[other + 1]}, s.found[suit ^ 1] + 1}));
            safe |= kSuitUpTo[suit][std::min(int{s.found[suit]}, upTo + 1)];
        }
        return safe;
    }

    static std::uint64_t RanksBelow(int card) { return Bit(4 * Rank(card)) - 1; }

    // The cards of the other colour one rank lower than `card`, or (`below`) of any lower rank.
    static std::uint64_t Holdable(int card, bool below) {
        std::uint64_t mask = 0;
        for (int c = 0; c < GameData::NUMBER_CARD; ++c) {
            const bool rankFits = below ? Rank(c) < Rank(card) : Rank(c) == Rank(card) - 1;
            if (rankFits && Colour(c) != Colour(card)) mask |= Bit(c);
        }
        return mask;
    }

    // Where every face-up card of the tableau and every card of the stock and waste lies, for the
    // draw-one stock's look-ups below (one pass over the position instead of one per stock card).
    // A face-down card is left at -1 with the cards at home, as no card can follow from there.
    // Draw-one's Covers: each column's face-up cards are kept in `faceUp_`, and all of them and
    // every stock card (each in reach in draw-one) are returned.
    std::uint64_t FindPlaces(const State& s) const {
        placeColumn_.fill(-1);
        std::uint64_t reach = s.talonCards;
        for (int c = 0; c < kTableau; ++c) {
            std::uint64_t up = 0;
            for (int i = s.down[c]; i < s.len[c]; ++i) {
                const int card = s.col[c][i];
                up |= Bit(card);
                placeColumn_[card] = static_cast<std::int8_t>(c);
                placeIndex_[card] = static_cast<std::int8_t>(i);
            }
            faceUp_[c] = up;
            reach |= up;
        }
        for (int j = 0; j < s.talonLen; ++j) {
            placeColumn_[s.talon[j]] = kFromTalon;
            placeIndex_[s.talon[j]] = static_cast<std::int8_t>(j);
        }
        return reach;
    }

    // The stock card `card` going to `play.to` (on the stock cards of `play.chain` before it), each
    // way a card could follow onto it at once: either of the two cards that may lie on it, face up
    // in the tableau, on top of its foundation or anywhere in the stock and waste; tableau places
    // first (by column), then foundations, then the stock and waste (by place). `used` marks the
    // places in the stock and waste of the stock cards already played. With stockChains a stock
    // card follows only with a card of its own that follows it in turn, so that the chain ends in a
    // card from the tableau or a foundation. A foundation card follows only as it would come down
    // on its own (stockFromHome): once a card that could lie on it is in `reach`, and never one
    // that would go straight back home. (`FindPlaces` done.)
    void AddFollowers(const State& s, Move play, int card, std::uint32_t used, std::uint64_t reach,
                      std::vector<Move>& moves) const {
        if (Rank(card) == 0) return;  // nothing lies on an Ace
        struct Follower {
            int order;
            std::int8_t from2, index2;
        };
        Follower found[2];
        int n = 0;
        bool homeHolds = false;  // with `homeAtOnce`: a card at home could lie on it
        const int first = FirstOntoIt(card);
        for (int x = first; x < first + 2; ++x) {
            const int c = placeColumn_[x];
            const int i = placeIndex_[x];
            if (c >= 0 && c < kTableau) {
                if (i < s.down[c] || c == play.to) continue;
                // A run lying on a face-up card leaves that card's twin for a stock card of the
                // same rank and colour: worth it only when the card it leaves goes home.
                if (limits_.stockTwins && i > s.down[c] && !s.GoesHome(s.col[c][i - 1])) continue;
                found[n++] = {c * kMaxColumn + i, static_cast<std::int8_t>(c), static_cast<std::int8_t>(i)};
            } else if (c == kFromTalon) {
                if ((used >> i & 1u) == 0)
                    found[n++] = {kTableau * kMaxColumn + kSuits + i, kFromTalon,
                                  static_cast<std::int8_t>(i)};
            } else if (HomeAtOnceAfter(nullptr)) {
                // A foundation card that followed would go home again at once, and may lie under
                // its foundation's top: the stock card goes alone when a card at home could lie on
                // it and come down in a series, which then covers it.
                if (s.found[Suit(x)] <= Rank(x)) continue;
                if (limits_.safeFoundation && NoneNeeds(s, x)) continue;  // a series never brings it
                homeHolds = true;
            } else if (s.found[Suit(x)] == Rank(x) + 1) {
                if (limits_.stockFromHome && limits_.safeFoundation && NoneNeeds(s, x)) continue;
                if (limits_.stockFromHome && (reach & kHoldableBelow[x]) == 0) continue;
                found[n++] = {kTableau * kMaxColumn + Suit(x), static_cast<std::int8_t>(kFromHome + Suit(x)),
                              -1};
            }
        }
        if (n == 2 && found[1].order < found[0].order) std::swap(found[0], found[1]);
        for (int k = 0; k < n; ++k) {
            if (found[k].from2 == kFromTalon && limits_.stockChains) {
                const int j = found[k].index2;
                Move longer = play;
                longer.chain |= std::uint32_t{1} << j;
                AddFollowers(s, longer, s.talon[j], used | std::uint32_t{1} << j, reach, moves);
                continue;
            }
            play.from2 = found[k].from2;
            play.index2 = found[k].index2;
            moves.push_back(play);
        }
        if (homeHolds) {
            play.from2 = play.index2 = -1;
            moves.push_back(play);
        }
    }

    void DrawTo(State& s, int turned) {
        if (!recording_) {
            s.turned = static_cast<std::uint8_t>(turned);
            return;
        }
        for (int guard = 0; s.turned != turned && guard <= 2 * (kMaxTalon + 1); ++guard) {
            if (s.turned >= s.talonLen) {
                Record({Step::Kind::Recycle});
                s.turned = 0;
            } else {
                Record({Step::Kind::Draw});
                s.turned = static_cast<std::uint8_t>(NextTurned(s, s.turned));
            }
        }
    }

    void MoveRun(State& s, int from, int index, int to) {
        Record({Step::Kind::Column, from, index, to, s.col[from][index]});
        for (int i = index; i < s.len[from]; ++i) s.col[to][s.len[to]++] = s.col[from][i];
        s.len[from] = static_cast<std::uint8_t>(index);
        s.dirty |= static_cast<std::uint8_t>(1u << from | 1u << to);
        Uncover(s, from);
    }

    void TopHome(State& s, int c) {
        const int card = s.Top(c);
        Record({Step::Kind::Column, c, s.len[c] - 1, HomeColumn(s, Suit(card)), card});
        --s.len[c];
        s.dirty |= static_cast<std::uint8_t>(1u << c);
        Uncover(s, c);
        SendHome(s, card);
    }

    // The card that follows a stock card onto the tableau at once.
    void Follow(State& s, const Move& m) {
        if (m.from2 < kFromHome) {
            const bool offTwin = limits_.stockTwins && m.index2 > s.down[m.from2];
            MoveRun(s, m.from2, m.index2, m.to);
            if (offTwin) TopHome(s, m.from2);  // the card the run leaves goes home (see AddFollowers)
        } else if (m.from2 < kFromTalon) {
            HomeDown(s, m.from2 - kFromHome, m.to);
        } else {
            const int place = m.index2 < m.turned - 1 ? m.index2 : m.index2 - 1;  // the first card has left
            DrawTo(s, place + 1);
            const int card = s.talon[place];
            TakeFromTalon(s, place + 1);
            Record({Step::Kind::Waste, -1, -1, m.to, card});
            Push(s, m.to, card);
        }
    }

    // What follows onto a series' cover from the stock (see CoverFollowers): the further stock
    // cards, each onto the one before, then the run, and the card the run leaves if it goes home.
    void CoverFollow(State& s, const Move& m, int cover) {
        const std::uint32_t chain = m.chain >> kStockChainShift;
        const int count = static_cast<int>(chain & ((1u << kStockChainCountBits) - 1));
        int last = cover;
        for (int k = 0; k < count; ++k) {
            const int card = FirstOntoIt(last) + static_cast<int>(chain >> (kStockChainCountBits + k) & 1u);
            int place = 0;
            while (s.talon[place] != card) ++place;
            DrawTo(s, place + 1);
            TakeFromTalon(s, place + 1);
            Record({Step::Kind::Waste, -1, -1, m.to, card});
            Push(s, m.to, card);
            last = card;
        }
        if (m.from3 < 0) return;
        const bool offTwin = limits_.stockTwins && m.index3 > s.down[m.from3];
        MoveRun(s, m.from3, m.index3, m.to);
        if (offTwin) TopHome(s, m.from3);
    }

    // The stock cards of `chain` (their places before the move) onto column `to`, highest first,
    // each onto the one before; `talon` is the stock and waste before the move.
    void PlayChain(State& s, std::uint32_t chain, const std::uint8_t* talon, int to) {
        int cards[kMaxTalon];
        int count = 0;
        for (std::uint32_t left = chain; left != 0; left &= left - 1)
            cards[count++] = talon[std::countr_zero(left)];
        std::sort(cards, cards + count, [](int a, int b) { return Rank(a) > Rank(b); });
        for (int k = 0; k < count; ++k) {
            int place = 0;
            while (s.talon[place] != cards[k]) ++place;
            DrawTo(s, place + 1);
            TakeFromTalon(s, place + 1);
            Record({Step::Kind::Waste, -1, -1, to, cards[k]});
            Push(s, to, cards[k]);
        }
    }

    void HomeDown(State& s, int suit, int to) {
        const int card = suit + 4 * (s.found[suit] - 1);
        Record({Step::Kind::Column, s.home[suit], s.found[suit] - 1, to, card});
        --s.found[suit];
        ++s.left;
        if (s.found[suit] == 0) s.home[suit] = -1;
        Push(s, to, card);
    }

    void Apply(State& s, const Move& m) {
        switch (m.kind) {
            case Kind::TableauToTableau:
                MoveRun(s, m.from, m.index, m.to);
                break;
            case Kind::TableauToHome:
                TopHome(s, m.from);
                break;
            case Kind::Shuffle:
                MoveRun(s, m.from, m.index, m.to);
                TopHome(s, m.from);
                break;
            case Kind::TalonToTableau:
            case Kind::TalonToHome: {
                DrawTo(s, m.turned);
                const int card = s.talon[m.turned - 1];
                std::uint8_t before[kMaxTalon];
                if (m.chain != 0) std::copy(s.talon, s.talon + s.talonLen, before);
                TakeFromTalon(s, m.turned);
                if (m.kind == Kind::TalonToHome) {
                    Record({Step::Kind::Waste, -1, -1, HomeColumn(s, Suit(card)), card});
                    SendHome(s, card);
                } else {
                    Record({Step::Kind::Waste, -1, -1, m.to, card});
                    Push(s, m.to, card);
                    if (m.chain != 0) PlayChain(s, m.chain, before, m.to);
                    if (m.from2 >= 0) Follow(s, m);
                }
                break;
            }
            case Kind::HomeToTableau:
                HomeDown(s, m.from, m.to);
                break;
            case Kind::HomeSeries:
                for (int k = 0; k < m.index; ++k) {
                    const std::uint32_t down = m.chain >> (kDownBits * k);
                    HomeDown(s, static_cast<int>(down & 3), static_cast<int>(down >> 2 & 7));
                }
                if (m.from2 < 0) break;
                if (m.from2 < kFromHome) {
                    const bool offTwin = limits_.pruneShuffles && m.index2 > s.down[m.from2];
                    MoveRun(s, m.from2, m.index2, m.to);
                    if (offTwin) TopHome(s, m.from2);  // the card the run leaves (see AddCovers)
                } else {
                    DrawTo(s, m.turned);
                    const int card = s.talon[m.turned - 1];
                    TakeFromTalon(s, m.turned);
                    Record({Step::Kind::Waste, -1, -1, m.to, card});
                    Push(s, m.to, card);
                    CoverFollow(s, m, card);
                }
                break;
            case Kind::EmptyForKing:
                MoveRun(s, m.from, m.index, m.to);
                if (m.from2 < kFromHome) {
                    MoveRun(s, m.from2, m.index2, m.from);
                } else if (m.from2 < kFromTalon) {
                    HomeDown(s, m.from2 - kFromHome, m.from);
                } else {
                    DrawTo(s, m.turned);
                    const int king = s.talon[m.turned - 1];
                    TakeFromTalon(s, m.turned);
                    Record({Step::Kind::Waste, -1, -1, m.from, king});
                    Push(s, m.from, king);
                }
                break;
        }
    }

    static inline const auto kSuitUpTo = [] {  // a suit's cards under rank r (r from 0 to 13)
        std::array<std::array<std::uint64_t, 14>, kSuits> t{};
        for (int suit = 0; suit < kSuits; ++suit)
            for (int r = 1; r <= 13; ++r) t[suit][r] = t[suit][r - 1] | Bit(suit + 4 * (r - 1));
        return t;
    }();
    static inline const auto kHoldable = [] {
        std::array<std::uint64_t, GameData::NUMBER_CARD> t{};
        for (int c = 0; c < GameData::NUMBER_CARD; ++c) t[c] = Holdable(c, false);
        return t;
    }();
    static inline const auto kHoldableBelow = [] {
        std::array<std::uint64_t, GameData::NUMBER_CARD> t{};
        for (int c = 0; c < GameData::NUMBER_CARD; ++c) t[c] = Holdable(c, true);
        return t;
    }();

    const Limits& limits_;
    const std::atomic<bool>* cancel_;
    bool drawThree_;
    bool finder_;
    std::uint64_t shake_;
    Table table_;
    Keys keys_;
    State root_{};
    std::uint64_t finderAt_ = 0;  // the node count at which the win-finder runs; 0 for never
    bool finderWon_ = false;
    bool beamCut_ = false;  // a beam round had more new positions than its width
    // Generate's look-up: the tableau column each card is on top of, or -1.
    mutable std::array<std::int8_t, GameData::NUMBER_CARD> topAt_{};
    // FindPlaces' look-up: the tableau column (kFromTalon: the stock and waste) each face-up card
    // lies in, or -1 (at home, face down or out of the game), and its place there.
    mutable std::array<std::int8_t, GameData::NUMBER_CARD> placeColumn_{};
    mutable std::array<std::int8_t, GameData::NUMBER_CARD> placeIndex_{};
    mutable std::array<std::uint64_t, kTableau> faceUp_{};  // Covers' look-up: each column's face-up cards
    std::deque<std::vector<Move>> moves_;                   // one list per depth, kept between nodes
    struct Child {
        State state;
        std::uint64_t key;
    };
    std::deque<std::vector<Child>> children_;  // the positions after each move, one list per depth
    std::vector<Move> path_;                   // the move made at each depth of the current path
    std::vector<std::uint64_t> pathKeys_;      // the key of the position at each depth of that path
    bool recording_ = false;                   // steps are written to `line` (only when replaying a win)
    Clock::time_point start_ = Clock::now();
    double cpuStart_ = ThreadCpuSeconds();
};

State Compact(const Position& p) {
    State s{};
    s.left = 0;
    for (int c = 0; c < kTableau; ++c) {
        const auto& column = p.columns[c];
        s.len[c] = static_cast<std::uint8_t>(column.size());
        s.down[c] = static_cast<std::uint8_t>(p.faceDown[c]);
        for (std::size_t i = 0; i < column.size(); ++i) s.col[c][i] = static_cast<std::uint8_t>(column[i]);
        s.left = static_cast<std::uint8_t>(s.left + column.size());
    }
    for (int k = 0; k < kSuits; ++k) s.home[k] = -1;
    for (int f = kFirstHome; f < kFirstHome + kSuits; ++f) {
        const auto& pile = p.columns[f];
        if (pile.empty()) continue;
        const int suit = Suit(pile[0]);
        s.found[suit] = static_cast<std::uint8_t>(pile.size());
        s.home[suit] = static_cast<std::int8_t>(f);
    }
    for (int card : p.waste) s.talon[s.talonLen++] = static_cast<std::uint8_t>(card);
    for (auto it = p.stock.rbegin(); it != p.stock.rend(); ++it)
        s.talon[s.talonLen++] = static_cast<std::uint8_t>(*it);
    for (int i = 0; i < s.talonLen; ++i) s.talonCards |= std::uint64_t{1} << s.talon[i];
    s.turned = static_cast<std::uint8_t>(p.waste.size());
    s.left = static_cast<std::uint8_t>(s.left + s.talonLen);
    s.dirty = kAllDirty;
    return s;
}

// Cards that can never leave their places, so that the face-down cards under them never turn
// up. A face-down card, or the face-up card lying on the face-down cards of its column, must
// leave (as the bottom card of whatever it carries) before the cards under it turn up, and every
// card leaves its place in a won game. It leaves home, which needs every lower card of its suit
// at home first, or onto one of the two cards it may lie on, which must then be on top of a
// column; a card from the stock or a foundation comes there only onto a card on top of a column
// (a King onto an empty one). Take a set of such cards where, for each member, neither card it
// may lie on can come to the top of a column with no member gone, and one of its lower cards lies
// face down under a member or is a member itself: the first member to leave would need one of
// them gone before it, and that needs a member gone before it. So none ever leaves, and the game
// is lost. Kings (an empty column takes them) and Aces (nothing comes before them) are never in
// such a set. The largest such set is found by starting from every candidate and dropping, until none
// is dropped, each card with a way out. The check is made once, before the search: no card is
// ever laid on a face-down card, so every card that later lies on face-down cards lies there
// now, face down or face up, over the same cards, and a set found later would be found now.
bool HasHeldCards(const Position& p) {
    constexpr int kNowhere = -1;
    std::array<int, GameData::NUMBER_CARD> column{}, index{};
    column.fill(kNowhere);
    for (int c = 0; c < GameData::TOTAL_COLLUM; ++c)
        for (int i = 0; i < static_cast<int>(p.columns[c].size()); ++i) {
            column[p.columns[c][i]] = c;
            index[p.columns[c][i]] = i;
        }
    for (int card : p.stock) column[card] = engine::STOCK_COLUMN;
    for (int card : p.waste) column[card] = engine::STOCK_COLUMN;

    std::array<bool, GameData::NUMBER_CARD> held{};
    for (int c = 0; c < kTableau; ++c) {
        const int faceDown = p.faceDown[c];
        if (faceDown == 0) continue;
        const int last = std::min(faceDown, static_cast<int>(p.columns[c].size()) - 1);
        for (int i = 0; i <= last; ++i) {
            const int card = p.columns[c][i];
            held[card] = !engine::IsKing(card) && !engine::IsAce(card);
        }
    }
    for (bool dropped = true; dropped;) {
        dropped = false;
        std::array<int, kTableau> highest{};  // the highest member's index in each column, or -1
        highest.fill(-1);
        for (int card = 0; card < GameData::NUMBER_CARD; ++card)
            if (held[card]) highest[column[card]] = std::max(highest[column[card]], index[card]);
        auto stuck = [&](int need) {
            if (column[need] == kNowhere) return true;
            return column[need] < kTableau && index[need] < highest[column[need]];
        };
        // Whether the card can come to lie on top of a tableau column with no member gone: from
        // where it lies in the tableau, or from the stock or a foundation onto a card that can
        // (a King onto an empty column). Cards a rank higher are worked out first.
        std::array<bool, GameData::NUMBER_CARD> canTop{};
        for (int card = GameData::NUMBER_CARD - 1; card >= 0; --card) {
            if (column[card] == kNowhere) continue;
            if (column[card] < kTableau) {
                canTop[card] = !stuck(card);
            } else {
                canTop[card] = engine::IsKing(card) || canTop[FirstOnto(card)] || canTop[FirstOnto(card) + 1];
            }
        }
        for (int card = 0; card < GameData::NUMBER_CARD; ++card) {
            if (!held[card]) continue;
            bool homeStuck = false;
            for (int lower = card - 4; lower >= 0 && !homeStuck; lower -= 4)
                homeStuck = held[lower] || stuck(lower);
            const int onto = FirstOnto(card);
            if (homeStuck && !canTop[onto] && !canTop[onto + 1]) continue;
            held[card] = false;
            dropped = true;
        }
    }
    return std::any_of(held.begin(), held.end(), [](bool h) { return h; });
}

}  // namespace

Position Position::FromDealOrder(std::span<const int> order, GameData::eModeDraw draw) {
    Position p;
    p.draw = draw;
    int next = 0;
    for (int c = 0; c < kTableau; ++c) {
        for (int i = 0; i <= c; ++i) p.columns[c].push_back(order[next++]);
        p.faceDown[c] = c;
    }
    for (int i = GameData::TOTALCARD_INCOLLUM; i < GameData::NUMBER_CARD; ++i) p.stock.push_back(order[i]);
    return p;
}

std::string Position::Fault() const {
    std::array<bool, GameData::NUMBER_CARD> seen{};
    auto take = [&](int card) -> bool {
        if (card < 0 || card >= GameData::NUMBER_CARD || seen[card]) return false;
        return seen[card] = true;
    };
    for (int c = 0; c < GameData::TOTAL_COLLUM; ++c)
        for (int card : columns[c])
            if (!take(card)) return "a card is out of range or lies twice";
    for (int card : stock)
        if (!take(card)) return "a card is out of range or lies twice";
    for (int card : waste)
        if (!take(card)) return "a card is out of range or lies twice";
    if (stock.size() + waste.size() > static_cast<std::size_t>(kMaxTalon))
        return "the stock and waste are too long";
    for (int c = 0; c < kTableau; ++c) {
        const auto& column = columns[c];
        const int n = static_cast<int>(column.size());
        if (faceDown[c] < 0 || (n > 0 && faceDown[c] >= n) || (n == 0 && faceDown[c] != 0))
            return "tableau column " + std::to_string(c) + " has a wrong face-down count";
        if (n > kMaxColumn) return "tableau column " + std::to_string(c) + " is too long";
        for (int i = faceDown[c] + 1; i < n; ++i)
            if (!Builds(column[i], column[i - 1]))
                return "tableau column " + std::to_string(c) + " has a face-up part that is no run";
    }
    std::array<bool, kSuits> suitHome{};
    for (int f = kFirstHome; f < kFirstHome + kSuits; ++f) {
        const auto& pile = columns[f];
        if (pile.empty()) continue;
        const int suit = Suit(pile[0]);
        if (suitHome[suit]) return "two foundations hold one suit";
        suitHome[suit] = true;
        for (std::size_t i = 0; i < pile.size(); ++i)
            if (pile[i] != static_cast<int>(i) * 4 + suit)
                return "a foundation is not one suit from the Ace up";
    }
    return {};
}

double ThreadCpuSeconds() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

Result Solve(const Position& position, const Limits& limits, const std::atomic<bool>* cancel) {
    const auto started = std::chrono::steady_clock::now();
    const double cpuStarted = ThreadCpuSeconds();
    auto finish = [&](Result& r) {
        r.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
        r.cpuSeconds = ThreadCpuSeconds() - cpuStarted;
    };
    Result result;
    result.fault = position.Fault();
    if (!result.fault.empty()) return result;

    if (HasHeldCards(position)) {
        result.verdict = Verdict::NotWinnable;
        finish(result);
        return result;
    }
    Search search(limits, cancel, position.draw == GameData::eModeDraw::ThreeCard);
    const bool won = search.Run(Compact(position));
    result.verdict = won ? Verdict::Winnable : search.stopped ? Verdict::Unknown : Verdict::NotWinnable;
    if (won) result.line = std::move(search.line);
    result.byFinder = won && search.FinderWon();
    result.nodes = search.nodes;
    result.stop = won ? Stop::None : search.stop;
    finish(result);
    return result;
}

Limits TimedLimits(double cpuSeconds) {
    // On one second, more deals still undecided were losses the full search proved just too late
    // than wins the finder found late, in both draw modes: the finder takes half its usual share.
    constexpr double kTimedFinderShare = 0.15;
    Limits limits;
    limits.cpuSeconds = cpuSeconds;
    limits.nodes = std::numeric_limits<std::uint64_t>::max();
    limits.finderShare = kTimedFinderShare;
    return limits;
}

const char* VerdictName(Verdict verdict) {
    switch (verdict) {
        case Verdict::Winnable:
            return "winnable";
        case Verdict::NotWinnable:
            return "not winnable";
        case Verdict::Unknown:
            return "unknown";
    }
    return "unknown";
}

const char* StopName(Stop stop) {
    switch (stop) {
        case Stop::None:
            return "";
        case Stop::Nodes:
            return "nodes";
        case Stop::Time:
            return "time";
        case Stop::Depth:
            return "depth";
        case Stop::Cancel:
            return "cancelled";
    }
    return "";
}

}  // namespace solver
