#include "engine/Invariant.h"

#include "engine/CardValue.h"
#include "engine/Compute.h"

namespace engine {

namespace {

std::string ColumnName(int collum) {
    return collum < GameData::NUMBER_COLLUM ? "tableau column " + std::to_string(collum)
                                            : "foundation " + std::to_string(collum);
}

}  // namespace

Invariant Invariant::From(const Compute& compute) {
    Invariant state;
    state.Collums = compute.Collums;
    state.CardFlip = compute.CardFlip;
    return state;
}

std::string Invariant::Check() const {
    // Every card in exactly one place. Places are kept as small codes (a pile's index, then the
    // stock and the waste) and named only for a fault, so a sound board is checked without
    // building a string: the game checks before every save.
    constexpr int kNowhere = -1, kStock = GameData::TOTAL_COLLUM, kWaste = GameData::TOTAL_COLLUM + 1;
    auto placeName = [](int place) {
        return place == kStock   ? std::string("the stock")
               : place == kWaste ? std::string("the waste")
                                 : ColumnName(place);
    };
    std::array<int, GameData::NUMBER_CARD> place;
    place.fill(kNowhere);
    auto enter = [&](int value, int where) -> std::string {
        if (value < 0 || value >= GameData::NUMBER_CARD)
            return "card value " + std::to_string(value) + " in " + placeName(where);
        if (place[value] != kNowhere) {
            return "card " + std::to_string(value) + " is in " + placeName(place[value]) + " and in " +
                   placeName(where);
        }
        place[value] = where;
        return {};
    };
    for (int c = 0; c < GameData::TOTAL_COLLUM; ++c) {
        for (int value : Collums[c]) {
            if (std::string fault = enter(value, c); !fault.empty()) return fault;
        }
    }
    for (int value : Stock) {
        if (std::string fault = enter(value, kStock); !fault.empty()) return fault;
    }
    for (int value : Waste) {
        if (std::string fault = enter(value, kWaste); !fault.empty()) return fault;
    }
    for (int value = 0; value < GameData::NUMBER_CARD; ++value) {
        if (place[value] == kNowhere) return "card " + std::to_string(value) + " is nowhere";
    }

    // Face flags: the tableau by its face-down counts, foundations and waste up, stock down.
    for (int c = 0; c < GameData::TOTAL_COLLUM; ++c) {
        const std::vector<int>& column = Collums[c];
        const int faceDown = c < GameData::NUMBER_COLLUM ? CardFlip[c] : 0;
        if (faceDown < 0 || (faceDown > 0 && faceDown >= static_cast<int>(column.size()))) {
            return ColumnName(c) + " holds " + std::to_string(column.size()) + " cards but counts " +
                   std::to_string(faceDown) + " face down";
        }
        for (int i = 0; i < static_cast<int>(column.size()); ++i) {
            const bool up = i >= faceDown;
            if (FaceUp[column[i]] != up) {
                return "card " + std::to_string(column[i]) + " at index " + std::to_string(i) + " of " +
                       ColumnName(c) + " is face " + (up ? "down" : "up") + " but counted face " +
                       (up ? "up" : "down");
            }
        }
    }
    for (int value : Stock) {
        if (FaceUp[value]) return "stock card " + std::to_string(value) + " is face up";
    }
    for (int value : Waste) {
        if (!FaceUp[value]) return "waste card " + std::to_string(value) + " is face down";
    }

    // Face-up tableau runs alternate and descend; foundations climb one suit from the Ace.
    for (int c = 0; c < GameData::NUMBER_COLLUM; ++c) {
        const std::vector<int>& column = Collums[c];
        for (int i = CardFlip[c]; i + 1 < static_cast<int>(column.size()); ++i) {
            if (!BuildsDown(column[i], column[i + 1])) {
                return "card " + std::to_string(column[i + 1]) + " does not build on " +
                       std::to_string(column[i]) + " in " + ColumnName(c);
            }
        }
    }
    for (int c = GameData::NUMBER_COLLUM; c < GameData::TOTAL_COLLUM; ++c) {
        const std::vector<int>& column = Collums[c];
        if (!column.empty() && !IsAce(column[0])) {
            return ColumnName(c) + " starts with card " + std::to_string(column[0]) + ", not an Ace";
        }
        for (std::size_t i = 0; i + 1 < column.size(); ++i) {
            if (!BuildsUp(column[i], column[i + 1])) {
                return "card " + std::to_string(column[i + 1]) + " does not follow " +
                       std::to_string(column[i]) + " on " + ColumnName(c);
            }
        }
    }
    return {};
}

}  // namespace engine
