#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <numeric>

#include "engine/EngineMetrics.h"
#include "engine/Invariant.h"

using engine::Invariant;
using enginetest::C;

namespace {

// A sound mid-game state: a dealt-looking tableau with some moves made, two foundations started,
// the rest of the deck split between stock and waste.
Invariant Sound() {
    Invariant s;
    s.Collums[0] = {C(13, 0), C(12, 2), C(11, 1)};
    s.Collums[1] = {C(5, 2), C(9, 3)};
    s.Collums[2] = {};
    s.Collums[7] = {C(1, 0), C(2, 0)};
    s.Collums[8] = {C(1, 3)};
    s.CardFlip = {0, 1, 0, 0, 0, 0, 0};
    std::array<bool, 52> used{};
    for (const auto& column : s.Collums) {
        for (int v : column) used[v] = true;
    }
    for (int v = 0; v < 52; ++v) {
        if (used[v]) continue;
        (v % 3 == 0 ? s.Waste : s.Stock).push_back(v);
    }
    for (int v : s.Waste) s.FaceUp[v] = true;
    for (int c = 0; c < 11; ++c) {
        const int down = c < 7 ? s.CardFlip[c] : 0;
        for (std::size_t i = 0; i < s.Collums[c].size(); ++i)
            s.FaceUp[s.Collums[c][i]] = static_cast<int>(i) >= down;
    }
    return s;
}

struct Fault {
    const char* name;
    std::function<void(Invariant&)> spoil;
    const char* mentions;  // part of the description the check must give
};

class InvariantTest : public testing::TestWithParam<Fault> {};

TEST(InvariantSoundTest, ASoundStateHasNoViolation) {
    EXPECT_EQ(Sound().Check(), "");
}

TEST_P(InvariantTest, FindsTheFault) {
    Invariant s = Sound();
    GetParam().spoil(s);
    EXPECT_THAT(s.Check(), testing::HasSubstr(GetParam().mentions));
}

// Moves card v from the stock to the end of column c, face up.
void FromStock(Invariant& s, int v, int c) {
    s.Stock.erase(std::find(s.Stock.begin(), s.Stock.end(), v));
    s.Collums[c].push_back(v);
    s.FaceUp[v] = true;
}

INSTANTIATE_TEST_SUITE_P(
    Faults, InvariantTest,
    testing::Values(
        Fault{"CardTwice", [](Invariant& s) { s.Collums[2].push_back(s.Stock.back()); }, "and in"},
        Fault{"CardMissing", [](Invariant& s) { s.Stock.pop_back(); }, "is nowhere"},
        Fault{"CardOutOfRange", [](Invariant& s) { s.Waste.push_back(52); }, "card value 52"},
        Fault{"CountSaysUpCardIsDown", [](Invariant& s) { s.CardFlip[0] = 1; }, "counted face down"},
        Fault{"CountSaysDownCardIsUp", [](Invariant& s) { s.CardFlip[1] = 0; }, "counted face up"},
        Fault{"EveryCardOfAColumnCountedDown",
              [](Invariant& s) {
                  s.CardFlip[1] = 2;
                  s.FaceUp[C(9, 3)] = false;
              },
              "counts 2 face down"},
        Fault{"StockCardFaceUp", [](Invariant& s) { s.FaceUp[s.Stock.front()] = true; }, "stock card"},
        Fault{"WasteCardFaceDown", [](Invariant& s) { s.FaceUp[s.Waste.front()] = false; }, "waste card"},
        // The 10 of suit 1 on the Jack of suit 1: same colour.
        Fault{"RunSameColour", [](Invariant& s) { FromStock(s, C(10, 1), 0); }, "does not build on"},
        Fault{"RunSkipsARank", [](Invariant& s) { FromStock(s, C(9, 2), 0); }, "does not build on"},
        Fault{"FoundationSkipsARank", [](Invariant& s) { FromStock(s, C(3, 3), 8); }, "does not follow"},
        Fault{"FoundationOfTwoSuits", [](Invariant& s) { FromStock(s, C(3, 2), 7); }, "does not follow"},
        Fault{"FoundationStartsWithoutAnAce",
              [](Invariant& s) {
                  s.Collums[7].erase(s.Collums[7].begin());
                  s.Waste.push_back(C(1, 0));
              },
              "not an Ace"}),
    [](const testing::TestParamInfo<Fault>& info) { return info.param.name; });

}  // namespace
