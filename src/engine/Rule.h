#pragma once
#include <array>
#include <vector>

#include "engine/GameData.h"
#include "platform/Math.h"

namespace engine {

// Move legality. Holds no state: every call gets the engine's columns and top-card cache.
class Rule {
public:
    // May the run starting at `index` of column `collum` be picked up?
    bool CheckInCollum(const ColumnLists& Collums, int index, int collum) const;

    // Appends to `result` every column that accepts a run whose bottom card is `value`:
    // foundations 7..10 first, then tableau columns 0..6, each in increasing order.
    void CheckAllCollum(const ColumnLists& collums,
                        const std::array<int, GameData::TOTAL_COLLUM>& lastvaluecollums, int value,
                        std::vector<int>& result, int collum, const std::vector<int>& currentdrag) const;

    // Does the board point lie in the drop zone of the column anchored at `des`?
    // isDes: the column is a foundation.
    bool CheckPosition(plat::Vec2 position, plat::Vec2 des, bool isDes) const;
};

}  // namespace engine
