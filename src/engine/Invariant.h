#pragma once
#include <array>
#include <string>
#include <vector>

#include "engine/GameData.h"

namespace engine {

class Compute;

// A snapshot of where every card lies, checked between moves: every card in exactly one place
// (the columns, the stock or the waste), the face-down counts matching the cards' face flags,
// face-up tableau runs alternating in colour and descending, foundations one suit upwards.
class Invariant {
public:
    ColumnLists Collums;                                  // the engine's columns
    std::array<int, GameData::NUMBER_COLLUM> CardFlip{};  // the engine's face-down counts
    std::vector<int> Stock;                               // stock list
    std::vector<int> Waste;                               // waste list
    std::array<bool, GameData::NUMBER_CARD> FaceUp{};     // each card object's face-up flag, by value

    // Takes the columns and counts from the engine; the piles and flags are the caller's to fill.
    static Invariant From(const Compute& compute);

    // A description of the first violation, or an empty string when the state is sound.
    std::string Check() const;
};

}  // namespace engine
