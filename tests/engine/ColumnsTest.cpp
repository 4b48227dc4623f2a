#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>

#include "engine/Compute.h"
#include "engine/EngineMetrics.h"

using engine::Compute;
using enginetest::C;

namespace {

std::array<int, 52> Shuffled() {
    std::array<int, 52> order;
    std::iota(order.begin(), order.end(), 0);
    std::reverse(order.begin(), order.end());
    return order;
}

TEST(ColumnsTest, InitDataDealsTheTableauFromTheDealOrder) {
    enginetest::SetPortraitMetrics();
    Compute compute;
    const std::array<int, 52> order = Shuffled();
    compute.InitData(order);
    int position = 0;
    for (int c = 0; c < 7; ++c) {
        ASSERT_EQ(compute.GetLenghtCollum(c), c + 1);
        EXPECT_EQ(compute.GetCardFlip(c), c);
        for (int i = 0; i <= c; ++i) EXPECT_EQ(compute.Collums[c][i], order[position++]);
        EXPECT_EQ(compute.LastCardCollums[c], compute.Collums[c].back());
    }
    EXPECT_EQ(position, 28);  // the rest, 28 to 51, is the stock
    for (int f = 7; f < 11; ++f) EXPECT_EQ(compute.GetLenghtCollum(f), 0);
}

TEST(ColumnsTest, ResetEmptiesTheGameButKeepsCountsAndCache) {
    enginetest::SetPortraitMetrics();
    Compute compute;
    compute.InitData(Shuffled());
    compute.m_Result = {7, 3};
    compute.CurrentCardDarg = {C(4, 1)};
    compute.CurrentCollum = 5;
    compute.isFirstTouch = false;
    compute.AddUndo(0, 11, 11, C(4, 1));
    const auto flips = compute.CardFlip;
    const auto cache = compute.LastCardCollums;

    compute.Reset();
    for (int c = 0; c < 11; ++c) EXPECT_TRUE(compute.Collums[c].empty()) << c;
    EXPECT_TRUE(compute.m_Result.empty());
    EXPECT_TRUE(compute.CurrentCardDarg.empty());
    EXPECT_TRUE(compute.m_Undo.empty());
    EXPECT_EQ(compute.CurrentCollum, 0);
    EXPECT_TRUE(compute.isFirstTouch);
    EXPECT_EQ(compute.CardFlip, flips);
    EXPECT_EQ(compute.LastCardCollums, cache);
}

TEST(ColumnsTest, TopCardCacheKeepsTheLastValueOfAnEmptiedColumn) {
    enginetest::SetPortraitMetrics();
    Compute compute;
    compute.Collums[2] = {C(5, 1), C(4, 2)};
    compute.Collums[8] = {C(1, 3)};
    compute.UpdateAllCollum();
    compute.Collums[2].clear();
    compute.Collums[8].push_back(C(2, 3));
    compute.UpdateAllCollum();
    EXPECT_EQ(compute.LastCardCollums[2], C(4, 2));
    EXPECT_EQ(compute.LastCardCollums[8], C(2, 3));

    compute.Collums[0] = {C(1, 0)};
    compute.Collums[9] = {C(1, 1)};
    compute.ClearNumberCollums();
    EXPECT_TRUE(compute.Collums[0].empty());
    EXPECT_EQ(compute.Collums[9].size(), 1u);  // foundations stay
}

TEST(ColumnsTest, StockActionsAreRecordedWithTheMarkerAsDestination) {
    enginetest::SetPortraitMetrics();
    Compute compute;
    std::vector<int> drawn{C(3, 0), C(9, 2)};
    compute.AddUndo(4, 11, 5, drawn);
    drawn.clear();  // the record keeps its own copy
    ASSERT_EQ(compute.m_Undo.size(), 1u);
    const engine::Undo& u = compute.m_Undo[0];
    EXPECT_EQ(u.Index, 4);
    EXPECT_EQ(u.Collum, 11);
    EXPECT_EQ(u.CollumDes, 11);
    EXPECT_EQ(u.ListCard, (std::vector<int>{C(3, 0), C(9, 2)}));
    EXPECT_FALSE(u.IsFlip);
}

TEST(ColumnsTest, AutoCompleteIsOfferedOnlyWithNothingFaceDownAndCardsLeftToFly) {
    enginetest::SetPortraitMetrics();
    Compute compute;
    compute.CardFlip = {0, 0, 0, 0, 1, 0, 0};
    EXPECT_FALSE(compute.ChecAutokWin());
    compute.CardFlip = {};
    EXPECT_TRUE(compute.ChecAutokWin());  // stock and waste do not matter
    // A game already won (every card home, as a restored won game is) is not offered again.
    for (int f = 0; f < 4; ++f) {
        for (int r = 1; r <= 13; ++r) compute.Collums[7 + f].push_back(C(r, f));
    }
    EXPECT_FALSE(compute.ChecAutokWin());
}

}  // namespace
