#pragma once
// Screen metrics for engine tests, filled the way GameControl fills them, so the engine's layout
// can be tested without the board: a card picture of 1.0 x 1.4 world units scaled by the screen
// width over the reference width.
#include "engine/GameData.h"

namespace enginetest {

constexpr float CARD_NATURAL_WIDTH = 1.0f;
constexpr float CARD_NATURAL_HEIGHT = 1.4f;

inline void SetMetrics(float width, float height, engine::GameData::Hand hand) {
    using engine::GameData;
    const bool landscape = width > height;
    GameData::CARD_PERCENT = landscape ? 4 : 3;
    GameData::SCREEN_WIDTH = width;
    GameData::SCREEN_HEIGHT = height;
    GameData::HandMode = hand;
    GameData::CARD_SCALE_WIDTH = width / (landscape ? 1280.0f : 800.0f);
    GameData::CARD_SCALE_HEIGHT = GameData::CARD_SCALE_WIDTH;
    GameData::CARD_WIDTH = CARD_NATURAL_WIDTH * GameData::CARD_SCALE_WIDTH;
    GameData::CARD_HEIGHT = CARD_NATURAL_HEIGHT * GameData::CARD_SCALE_HEIGHT;
    GameData::CARD_RATIO = GameData::CARD_HEIGHT / GameData::CARD_PERCENT;
    GameData::CARD_RATIO_HEIGHT = GameData::CARD_RATIO * 0.5f;
    GameData::CARDDRAW_RATIO = GameData::CARD_WIDTH / GameData::CARDDRAW_PERCENT;
}

inline void SetPortraitMetrics(engine::GameData::Hand hand = engine::GameData::Hand::RIGHT) {
    SetMetrics(1080, 1920, hand);
}

// A card by its printed rank (1 = Ace .. 13 = King) and suit 0..3.
constexpr int C(int rank, int suit) {
    return (rank - 1) * 4 + suit;
}

}  // namespace enginetest
