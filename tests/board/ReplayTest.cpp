// A seeded game driven through pointer events: a few hundred random legal and illegal moves,
// stock taps and rotations, with the state invariant and the board's agreement with the engine
// checked after every one.
#include <algorithm>
#include <optional>
#include <random>
#include <sstream>

#include "BoardFixture.h"
#include "engine/Invariant.h"

namespace board_test {
namespace {

constexpr int kActions = 300;
constexpr int kActionsPerDeal = 200;  // then a new deal, won or not
constexpr double kSettle = 0.8;       // every move, turn-over and stock re-enable is over by then
constexpr double kNewDeal = 0.6 + kDealDone;
constexpr float kEps = 1e-3f;

bool IsFoundation(int collum) {
    return collum >= GameData::NUMBER_COLLUM && collum < GameData::TOTAL_COLLUM;
}

struct Pick {
    int value;
    int collum;  // 0..10, or 12 for the waste
    int index;
    std::vector<int> destinations;
};

// Where a picked card must end up after its release: on column `destination` (with one more undo
// step), or back where it was when `destination` is -1.
struct Outcome {
    int value;
    int from;  // its column number before the move
    int destination;
    std::size_t undoSteps;  // history length before the move
};

class ReplayTest : public BoardTest, public testing::WithParamInterface<unsigned> {
protected:
    std::mt19937 rng{GetParam()};
    std::ostringstream log;           // what was done, for a failure's message
    std::optional<Outcome> expected;  // of the latest action, when it moved a card

    int Uniform(int n) { return std::uniform_int_distribution<int>(0, n - 1)(rng); }

    // Every face-up card, with the destinations the rules give the run it heads.
    std::vector<Pick> Picks() {
        engine::Compute& e = compute();
        std::vector<Pick> picks;
        for (int c = 0; c < GameData::TOTAL_COLLUM; ++c) {
            const auto& column = e.Collums[c];
            const int first =
                c < GameData::NUMBER_COLLUM ? e.CardFlip[c] : static_cast<int>(column.size()) - 1;
            for (int i = std::max(first, 0); i < static_cast<int>(column.size()); ++i) {
                Pick p{column[i], c, i, {}};
                if (e.m_Rule.CheckInCollum(e.Collums, i, c)) {
                    const std::vector<int> run(column.begin() + i, column.end());
                    e.m_Rule.CheckAllCollum(e.Collums, e.LastCardCollums, p.value, p.destinations, c, run);
                }
                picks.push_back(std::move(p));
            }
        }
        if (!stock().ListCardDrawed.empty()) {
            Pick p{stock().ListCardDrawed.back(), 12, 0, {}};
            e.m_Rule.CheckAllCollum(e.Collums, e.LastCardCollums, p.value, p.destinations, 12, {p.value});
            picks.push_back(std::move(p));
        }
        return picks;
    }

    // Press a card, drag it in a few steps to a screen point, release it there.
    void DragTo(int value, plat::Vec2 target, bool secondFinger = false) {
        const plat::Vec2 from = ScreenOf(value);
        tp.press(from.x, from.y);
        for (int s = 1; s <= 3; ++s) {
            const float t = s / 3.0f;
            tp.drag(from.x + (target.x - from.x) * t, from.y + (target.y - from.y) * t);
            tp.step(1.0 / 60);
            if (s == 1 && secondFinger) {
                // Another finger touches some other card mid-drag.
                const plat::Vec2 other = ScreenOf(Uniform(GameData::NUMBER_CARD));
                tp.press(other.x, other.y, 1);
                tp.release(other.x, other.y, 1);
            }
        }
        tp.release(target.x, target.y);
    }

    void Act() {
        expected.reset();
        std::vector<Pick> picks = Picks();
        std::vector<const Pick*> movable, refused;
        for (const Pick& p : picks) (p.destinations.empty() ? refused : movable).push_back(&p);
        const int kind = Uniform(10);
        if (kind < 4 && !movable.empty()) {
            // A legal drag onto one of its accepting columns, sometimes with a second finger. Mostly
            // a move that gets somewhere, so that deals are won now and then.
            std::vector<const Pick*> useful;
            for (const Pick* p : movable) {
                const bool uncovers = p->collum < GameData::NUMBER_COLLUM && p->index > 0 &&
                                      p->index == compute().CardFlip[p->collum];
                const bool home = p->destinations[0] >= GameData::NUMBER_COLLUM;
                if (p->collum < GameData::NUMBER_COLLUM ? uncovers || home : p->collum == 12)
                    useful.push_back(p);
            }
            const auto& from = !useful.empty() && Uniform(4) > 0 ? useful : movable;
            const Pick& p = *from[Uniform(static_cast<int>(from.size()))];
            const bool home =
                p.destinations[0] >= GameData::NUMBER_COLLUM && p.collum < GameData::NUMBER_COLLUM;
            const int d =
                home ? p.destinations[0] : p.destinations[Uniform(static_cast<int>(p.destinations.size()))];
            log << "drag " << p.value << " " << p.collum << "->" << d << "; ";
            expected = Outcome{p.value, card(p.value).m_Collum, d, compute().m_Undo.size()};
            DragTo(p.value, *scene->columnPoint(d), kind == 0);
        } else if (kind < 6 && !picks.empty()) {
            // A tap: to the first accepting column, or nowhere. Seldom a foundation's card.
            const Pick* pick = &picks[Uniform(static_cast<int>(picks.size()))];
            for (int retry = 0; retry < 3 && IsFoundation(pick->collum); ++retry) {
                pick = &picks[Uniform(static_cast<int>(picks.size()))];
            }
            const Pick& p = *pick;
            log << "tap " << p.value << "; ";
            // A release with no drag finds the finger over column 0, so column 0 comes first.
            const auto& to = p.destinations;
            const int d = std::find(to.begin(), to.end(), 0) != to.end() ? 0 : to.empty() ? -1 : to[0];
            expected = Outcome{p.value, card(p.value).m_Collum, d, compute().m_Undo.size()};
            const plat::Vec2 at = ScreenOf(p.value);
            tp.tap(at.x, at.y);
        } else if (kind < 8 && !picks.empty()) {
            // An illegal drag: onto a column that refuses the run, well to the side.
            const Pick& p = picks[Uniform(static_cast<int>(picks.size()))];
            std::vector<int> refusing;
            for (int c = 0; c < GameData::TOTAL_COLLUM; ++c) {
                const bool accepts =
                    std::find(p.destinations.begin(), p.destinations.end(), c) != p.destinations.end();
                const float dx = std::abs(compute().PosCollums[c].x - card(p.value).position().x);
                if (!accepts && dx > GameData::CARD_WIDTH) refusing.push_back(c);
            }
            if (refusing.empty()) return;
            const int c = refusing[Uniform(static_cast<int>(refusing.size()))];
            log << "misdrag " << p.value << " " << p.collum << "->" << c << "; ";
            expected = Outcome{p.value, card(p.value).m_Collum, -1, compute().m_Undo.size()};
            DragTo(p.value, *scene->columnPoint(c));
        } else if (kind < 9) {
            log << "stock; ";
            const plat::Vec2 at = *scene->stockPoint();
            tp.tap(at.x, at.y);
        } else if (Uniform(4) == 0) {
            const bool toLandscape = tp.platform.screenWidth() < tp.platform.screenHeight();
            log << (toLandscape ? "landscape; " : "portrait; ");
            if (toLandscape) {
                Rotate(1920, 1080);
            } else {
                Rotate(1080, 1920);
            }
        } else {
            // A press on a face-down card, or anywhere on the table.
            const int v = Uniform(GameData::NUMBER_CARD);
            log << "touch " << v << (card(v).IsFlip ? "" : " (down)") << "; ";
            const plat::Vec2 at = ScreenOf(v);
            tp.tap(at.x + Uniform(40) - 20, at.y + Uniform(40) - 20);
        }
    }

    // The picked card went where the rules send it.
    std::string CheckOutcome() {
        if (!expected) return {};
        const engine::Compute& e = compute();
        const board::Card& k = card(expected->value);
        const std::string name = "card " + std::to_string(expected->value);
        if (expected->destination < 0) {
            if (k.m_Collum != expected->from)
                return name + " should have gone back to column " + std::to_string(expected->from);
            if (e.m_Undo.size() != expected->undoSteps) return name + " went back but left an undo step";
            return {};
        }
        if (k.m_Collum != expected->destination) {
            return name + " should be on column " + std::to_string(expected->destination) + ", is on " +
                   std::to_string(k.m_Collum);
        }
        if (e.m_Undo.size() != expected->undoSteps + 1) return name + " moved without exactly one undo step";
        return {};
    }

    // The engine's state is sound and every card object agrees with it.
    std::string Check() {
        engine::Compute& e = compute();
        engine::Invariant state = engine::Invariant::From(e);
        state.Stock = stock().ListCardResult;
        state.Waste = stock().ListCardDrawed;
        for (int v = 0; v < GameData::NUMBER_CARD; ++v) state.FaceUp[v] = card(v).IsFlip;
        if (std::string fault = state.Check(); !fault.empty()) return fault;

        if (!board::Table::Result.empty() || !e.m_Result.empty() || !e.CurrentCardDarg.empty() || e.isDrag) {
            return "a pick-up was left behind";
        }
        for (int c = 0; c < GameData::TOTAL_COLLUM; ++c) {
            for (int i = 0; i < static_cast<int>(e.Collums[c].size()); ++i) {
                const board::Card& k = card(e.Collums[c][i]);
                std::ostringstream where;
                where << "card " << k.m_Value << " (column " << c << ", index " << i << ")";
                if (k.m_Collum != c || k.m_Index != i) {
                    return where.str() + " thinks it is at column " + std::to_string(k.m_Collum) +
                           ", index " + std::to_string(k.m_Index);
                }
                const plat::Vec3 slot = Slot(c, i), at = k.position();
                if (std::abs(at.x - slot.x) > kEps || std::abs(at.y - slot.y) > kEps ||
                    std::abs(at.z - slot.z) > kEps) {
                    return where.str() + " is not in its slot";
                }
            }
            if (c < GameData::NUMBER_COLLUM && !e.Collums[c].empty() &&
                !card(e.Collums[c].back()).Interactable()) {
                return "the top card of column " + std::to_string(c) + " takes no touch";
            }
        }
        for (const auto* pile : {&stock().ListCardResult, &stock().ListCardDrawed}) {
            for (int v : *pile) {
                if (card(v).m_Collum != 12)
                    return "stock or waste card " + std::to_string(v) + " has a column";
            }
        }
        if (!stock().ListCardDrawed.empty() && !card(stock().ListCardDrawed.back()).Interactable()) {
            return "the top waste card takes no touch";
        }
        return {};
    }
};

TEST_P(ReplayTest, RandomMovesKeepTheGameSound) {
    tp.step(kDealDone);
    ASSERT_EQ(Check(), "");
    int deals = 1, inDeal = 0;
    for (int action = 0; action < kActions; ++action, ++inDeal) {
        Act();
        tp.step(kSettle);
        std::string fault = Check();
        if (fault.empty()) fault = CheckOutcome();
        ASSERT_EQ(fault, "") << "after action " << action << " of deal " << deals << ": " << log.str();
        // A won deal, or one played long enough, starts over.
        if (hud().IsWinShown() || inDeal >= kActionsPerDeal) {
            hud().NewGame();
            tp.step(kNewDeal);
            ++deals;
            inDeal = 0;
            log.str("");
            ASSERT_EQ(Check(), "") << "after the new deal " << deals;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Seeds, ReplayTest, testing::Values(1u, 2u, 3u));

}  // namespace
}  // namespace board_test
