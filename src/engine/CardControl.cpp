#include "engine/CardControl.h"

#include <utility>

#include "platform/Platform.h"

namespace engine {

CardControl::CardControl(std::span<int> cards, GameData::eCardControl control) {
    if (control == GameData::eCardControl::Init) {
        InitCardValue(cards);
    } else {
        ShufferCards(cards);
    }
}

void CardControl::InitCardValue(std::span<int> cards) {
    for (std::size_t i = 0; i < cards.size(); ++i) cards[i] = static_cast<int>(i);
}

void CardControl::ShufferCards(std::span<int> cards) {
    const int n = static_cast<int>(cards.size()) - 1;
    for (int i = 0; i < n; ++i) {
        const int j = plat::P().random.Range(i + 1, n);
        std::swap(cards[i], cards[j]);
    }
}

}  // namespace engine
