#include "app/MapData.h"

namespace app {

MapData::MapData(int level, int open, int star, int score)
    : Level(level), Star(star), Score(score), IsLock(open == 0) {}

}  // namespace app
