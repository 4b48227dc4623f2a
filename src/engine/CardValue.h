#pragma once

namespace engine {

// A card is an int 0 to 51: rank = value / 4 (0 Ace .. 12 King), suit = value % 4,
// colour = suit / 2 (suits 0 and 1 share one colour, 2 and 3 the other).
constexpr int RankOf(int value) {
    return value / 4;
}
constexpr int SuitOf(int value) {
    return value % 4;
}
constexpr int ColourOf(int value) {
    return value % 4 / 2;
}
constexpr bool IsAce(int value) {
    return value + 3 < 7 && value >= 0;
}
constexpr bool IsKing(int value) {
    return (value & ~3) == 48;
}

// b may lie on a in the tableau: the other colour, one rank lower.
constexpr bool BuildsDown(int a, int b) {
    return ColourOf(a) != ColourOf(b) && RankOf(a) - RankOf(b) == 1;
}
// b may lie on a on a foundation: the same suit, one rank higher.
constexpr bool BuildsUp(int a, int b) {
    return SuitOf(a) == SuitOf(b) && RankOf(b) - RankOf(a) == 1;
}

}  // namespace engine
