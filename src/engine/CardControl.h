#pragma once
#include <span>

#include "engine/GameData.h"

namespace engine {

// Makes a deal order: the identity order, or a shuffle of the order the array already holds.
// Keeps nothing.
class CardControl {
public:
    CardControl(std::span<int> cards, GameData::eCardControl control);

    static void InitCardValue(std::span<int> cards);  // cards[i] = i
    // For each position i but the last, exchanges it with a random later position below the last
    // one; the final step always exchanges the last two, so no card stays where it was.
    static void ShufferCards(std::span<int> cards);
};

}  // namespace engine
