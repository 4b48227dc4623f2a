#include "app/Statistics.h"

#include <algorithm>
#include <cstdio>
#include <iostream>

#include "platform/Platform.h"

namespace app {

namespace {
using Json = plat::OrderedJson;

constexpr const char* kSlotNames[3] = {"Classic", "Arcade", "Daily"};
constexpr const char* kDrawNames[2] = {"OneCard", "ThreeCard"};
constexpr std::int64_t kMaxTotalTime = std::int64_t{1} << 53;  // exact in a JSON number
constexpr int kDealDigits = 16;

int AddOne(int n) {
    return std::min(n + 1, Statistics::kMaxCount);
}

std::string DealText(std::uint64_t deal) {
    char text[kDealDigits + 1];
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(deal));
    return text;
}

std::optional<std::uint64_t> ReadDeal(const Json& j) {
    if (!j.is_string()) return std::nullopt;
    const std::string s = j.get<std::string>();
    if (s.size() != kDealDigits) return std::nullopt;
    std::uint64_t deal = 0;
    for (char c : s) {
        int digit = c >= '0' && c <= '9' ? c - '0' : c >= 'a' && c <= 'f' ? c - 'a' + 10 : -1;
        if (digit < 0) return std::nullopt;
        deal = deal * 16 + static_cast<std::uint64_t>(digit);
    }
    return deal;
}

// A whole number within 0..max, or nothing.
std::optional<std::int64_t> ReadCount(const Json& j, const char* name, std::int64_t max) {
    const auto it = j.find(name);
    if (it == j.end() || !it->is_number_integer()) return std::nullopt;
    const std::int64_t n = it->get<std::int64_t>();
    if (n < 0 || n > max) return std::nullopt;
    return n;
}

// A count or null: `present` says which is wanted.
bool ReadOptional(const Json& j, const char* name, bool present, std::optional<int>& out) {
    const auto it = j.find(name);
    if (it == j.end()) return false;
    if (!present) return it->is_null();
    const auto n = ReadCount(j, name, Statistics::kMaxCount);
    if (!n) return false;
    out = static_cast<int>(*n);
    return true;
}

std::optional<Statistics::Counters> ReadCounters(const Json& j) {
    if (!j.is_object()) return std::nullopt;
    const auto played = ReadCount(j, "played", Statistics::kMaxCount);
    const auto won = ReadCount(j, "won", Statistics::kMaxCount);
    const auto streak = ReadCount(j, "streak", Statistics::kMaxCount);
    const auto best = ReadCount(j, "bestStreak", Statistics::kMaxCount);
    const auto total = ReadCount(j, "totalTime", kMaxTotalTime);
    if (!played || !won || !streak || !best || !total) return std::nullopt;
    // Counts that no history of games can give.
    if (*won > *played || *streak > *best || *best > *won || (*won == 0 && *total != 0)) return std::nullopt;
    Statistics::Counters c;
    c.played = static_cast<int>(*played);
    c.won = static_cast<int>(*won);
    c.streak = static_cast<int>(*streak);
    c.bestStreak = static_cast<int>(*best);
    c.totalTime = *total;
    if (!ReadOptional(j, "bestTime", c.won > 0, c.bestTime)) return std::nullopt;
    if (!ReadOptional(j, "fewestMoves", c.won > 0, c.fewestMoves)) return std::nullopt;
    return c;
}

Json CountersJson(const Statistics::Counters& c, bool stored) {
    Json j = Json::object();
    j["played"] = c.played;
    j["won"] = c.won;
    j["streak"] = c.streak;
    j["bestStreak"] = c.bestStreak;
    j["bestTime"] = c.bestTime ? Json(*c.bestTime) : Json(nullptr);
    if (stored) {
        j["totalTime"] = c.totalTime;
    } else {
        const auto average = c.averageTime();
        j["averageTime"] = average ? Json(*average) : Json(nullptr);
    }
    j["fewestMoves"] = c.fewestMoves ? Json(*c.fewestMoves) : Json(nullptr);
    return j;
}
}  // namespace

std::optional<int> Statistics::Counters::averageTime() const {
    if (won <= 0) return std::nullopt;
    return static_cast<int>((2 * totalTime + won) / (2 * std::int64_t{won}));
}

std::optional<int> Statistics::Counters::winShare() const {
    if (played <= 0) return std::nullopt;
    return static_cast<int>((200 * std::int64_t{won} + played) / (2 * std::int64_t{played}));
}

Statistics::Statistics() {
    Load();
}

int Statistics::Slot(GameMode mode) {
    switch (mode) {
        case GameMode::Classis:
            return 0;
        case GameMode::Arcade:
            return 1;
        case GameMode::Daily:
            return 2;
        default:
            return -1;
    }
}

Statistics::Bucket Statistics::BucketOf(GameMode mode, bool oneCard) {
    if (mode == GameMode::Arcade) return Arcade;
    if (mode == GameMode::Daily) return Daily;
    return oneCard ? ClassicOneCard : ClassicThreeCard;
}

const std::optional<Statistics::OpenGame>& Statistics::OpenIn(GameMode mode) const {
    static const std::optional<OpenGame> none;
    const int slot = Slot(mode);
    return slot < 0 ? none : open_[slot];
}

// ---- Counting ----

void Statistics::Moved(GameMode mode, bool oneCard, std::uint64_t deal) {
    const int slot = Slot(mode);
    if (slot < 0) return;
    if (open_[slot] && open_[slot]->deal == deal) return;  // counted at its first move
    GiveUp(slot);  // another game of the mode was open: it was left for this one
    Counters& c = counters_[BucketOf(mode, oneCard)];
    c.played = AddOne(c.played);
    open_[slot] = OpenGame{deal, BucketOf(mode, oneCard), false};
    Store();
}

void Statistics::Won(GameMode mode, bool oneCard, std::uint64_t deal, int time, int moves) {
    const int slot = Slot(mode);
    if (slot < 0) return;
    if (!open_[slot] || open_[slot]->deal != deal) {
        // A win the first move never reported (counting reset meanwhile): played now.
        GiveUp(slot);
        Counters& fresh = counters_[BucketOf(mode, oneCard)];
        fresh.played = AddOne(fresh.played);
        open_[slot] = OpenGame{deal, BucketOf(mode, oneCard), false};
    }
    OpenGame& game = *open_[slot];
    if (game.won) return;  // a game is won once
    game.won = true;
    Counters& c = counters_[game.bucket];
    time = std::max(0, time);
    moves = std::max(0, moves);
    c.won = std::min(AddOne(c.won), c.played);
    c.streak = std::min(AddOne(c.streak), c.won);
    c.bestStreak = std::max(c.bestStreak, c.streak);
    c.totalTime = std::min(c.totalTime + time, kMaxTotalTime);
    c.bestTime = c.bestTime ? std::min(*c.bestTime, time) : time;
    c.fewestMoves = c.fewestMoves ? std::min(*c.fewestMoves, moves) : moves;
    Store();
}

void Statistics::Dealt(GameMode mode) {
    const int slot = Slot(mode);
    if (slot < 0 || !open_[slot]) return;
    GiveUp(slot);
    Store();
}

void Statistics::GiveUp(int slot) {
    if (!open_[slot]) return;
    if (!open_[slot]->won) counters_[open_[slot]->bucket].streak = 0;
    open_[slot].reset();
}

void Statistics::Reset() {
    counters_ = {};
    open_ = {};
    Store();
}

// ---- The stored record ----

std::string Statistics::Serialise(const std::array<Counters, BucketCount>& counters,
                                  const std::array<std::optional<OpenGame>, 3>& open) {
    Json j = Json::object();
    j["version"] = kVersion;
    j["Classic"] = Json::object();
    j["Classic"]["OneCard"] = CountersJson(counters[ClassicOneCard], true);
    j["Classic"]["ThreeCard"] = CountersJson(counters[ClassicThreeCard], true);
    j["Arcade"] = CountersJson(counters[Arcade], true);
    j["Daily"] = CountersJson(counters[Daily], true);
    j["open"] = Json::object();
    for (int s = 0; s < 3; ++s) {
        if (!open[s]) {
            j["open"][kSlotNames[s]] = nullptr;
            continue;
        }
        Json o = Json::object();
        o["deal"] = DealText(open[s]->deal);
        if (s == 0) o["draw"] = kDrawNames[open[s]->bucket == ClassicOneCard ? 0 : 1];
        o["won"] = open[s]->won;
        j["open"][kSlotNames[s]] = std::move(o);
    }
    return plat::dumpJson(j);
}

void Statistics::Store() const {
    plat::P().prefs.SetString(kKey, Serialise(counters_, open_));
}

void Statistics::Load() {
    counters_ = {};
    open_ = {};
    auto& prefs = plat::P().prefs;
    if (!prefs.HasKey(kKey)) {
        Store();
        return;
    }
    const std::string text = prefs.GetString(kKey);
    if (Parse(text)) return;
    std::cerr << "klondike: the statistics record is damaged; it is kept under " << kDamagedKey
              << " and counting starts again\n";
    prefs.SetString(kDamagedKey, text);
    counters_ = {};
    open_ = {};
    Store();
}

// Accepts only the whole record of this version; anything else leaves the counters untouched.
bool Statistics::Parse(const std::string& text) {
    const Json j = Json::parse(text, nullptr, /*allow_exceptions=*/false);
    if (j.is_discarded() || !j.is_object()) return false;
    const auto version = j.find("version");
    if (version == j.end() || !version->is_number_integer() || version->get<std::int64_t>() != kVersion)
        return false;
    const auto classic = j.find("Classic");
    if (classic == j.end() || !classic->is_object()) return false;
    std::array<std::optional<Counters>, BucketCount> read;
    for (int d = 0; d < 2; ++d) {
        const auto it = classic->find(kDrawNames[d]);
        if (it == classic->end()) return false;
        read[d] = ReadCounters(*it);
    }
    for (int s = 1; s < 3; ++s) {
        const auto it = j.find(kSlotNames[s]);
        if (it == j.end()) return false;
        read[s + 1] = ReadCounters(*it);
    }
    for (const auto& c : read)
        if (!c) return false;

    std::array<std::optional<OpenGame>, 3> open;
    const auto games = j.find("open");
    if (games == j.end() || !games->is_object()) return false;
    for (int s = 0; s < 3; ++s) {
        const auto it = games->find(kSlotNames[s]);
        if (it == games->end()) return false;
        if (it->is_null()) continue;
        if (!it->is_object()) return false;
        const auto deal = it->find("deal");
        const auto won = it->find("won");
        if (deal == it->end() || won == it->end() || !won->is_boolean()) return false;
        const auto id = ReadDeal(*deal);
        if (!id) return false;
        Bucket bucket = s == 1 ? Arcade : Daily;
        if (s == 0) {
            const auto draw = it->find("draw");
            if (draw == it->end() || !draw->is_string()) return false;
            const std::string name = draw->get<std::string>();
            if (name != kDrawNames[0] && name != kDrawNames[1]) return false;
            bucket = name == kDrawNames[0] ? ClassicOneCard : ClassicThreeCard;
        }
        open[s] = OpenGame{*id, bucket, won->get<bool>()};
    }
    for (int b = 0; b < BucketCount; ++b) counters_[b] = *read[b];
    open_ = open;
    return true;
}

Json Statistics::StateJson() const {
    Json j = Json::object();
    j["Classic"] = Json::object();
    j["Classic"]["OneCard"] = CountersJson(counters_[ClassicOneCard], false);
    j["Classic"]["ThreeCard"] = CountersJson(counters_[ClassicThreeCard], false);
    j["Arcade"] = CountersJson(counters_[Arcade], false);
    j["Daily"] = CountersJson(counters_[Daily], false);
    return j;
}

}  // namespace app
