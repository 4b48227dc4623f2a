#pragma once

namespace app {

// The record of one Arcade level: where it sits in its map, its stars and best time, and whether
// it can be played yet.
class MapData {
public:
    static constexpr int NotFound = 999;  // the Level of a record that no map holds

    MapData() = default;
    MapData(int level, int open, int star, int score);  // locked exactly when `open` is 0

    int Level = 0;       // one-based position inside its map, 1 to 20; NotFound for a placeholder
    int Star = 0;        // stars earned, 0 to 3
    int Score = 0;       // best winning time in seconds; 0 = never won
    bool IsLock = true;  // the level cannot be played yet
};

}  // namespace app
