#include "engine/Rule.h"

#include <cmath>

#include "engine/CardValue.h"

namespace engine {

bool Rule::CheckInCollum(const ColumnLists& Collums, int index, int collum) const {
    if (collum > GameData::TOTAL_COLLUM) return true;  // a waste card is always a run of one
    if (collum < 0 || collum >= GameData::TOTAL_COLLUM || index < 0) return false;
    const std::vector<int>& column = Collums[collum];
    const int n = static_cast<int>(column.size());
    if (n < 2 || index >= n - 1) return true;
    for (int i = index; i < n - 1; ++i) {
        if (!BuildsDown(column[i], column[i + 1])) return false;
    }
    return true;
}

void Rule::CheckAllCollum(const ColumnLists& collums,
                          const std::array<int, GameData::TOTAL_COLLUM>& lastvaluecollums, int value,
                          std::vector<int>& result, int /*collum*/,
                          const std::vector<int>& currentdrag) const {
    for (int c = FIRST_FOUNDATION; c < GameData::TOTAL_COLLUM; ++c) {
        const bool empty = collums[c].empty();
        if (IsAce(value)) {
            if (empty) result.push_back(c);
        } else if (!empty && currentdrag.size() == 1 && BuildsUp(lastvaluecollums[c], value)) {
            result.push_back(c);
        }
    }
    for (int c = 0; c < GameData::NUMBER_COLLUM; ++c) {
        if (collums[c].empty()) {
            if (IsKing(value)) result.push_back(c);
        } else if (BuildsDown(lastvaluecollums[c], value)) {
            result.push_back(c);
        }
    }
}

bool Rule::CheckPosition(plat::Vec2 position, plat::Vec2 des, bool isDes) const {
    const float halfWidth = GameData::CARD_WIDTH * 0.5f + GameData::CARD_PADDING_WIDTH;
    if (std::fabs(position.x - des.x) > halfWidth) return false;
    if (isDes) return position.y + GameData::CARD_HEIGHT > des.y;
    return position.y < des.y + GameData::CARD_HEIGHT;
}

}  // namespace engine
