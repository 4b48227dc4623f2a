#include "engine/Undo.h"

namespace engine {

Undo::Undo(int index, int collum, int collumdes, const std::vector<int>& list, bool isflip)
    : Index(index), Collum(collum), CollumDes(collumdes), ListCard(list), IsFlip(isflip) {}

Undo::Undo(int index, int collum, int collumdes, int value, bool isflip)
    : Index(index), Collum(collum), CollumDes(collumdes), ListCard{value}, IsFlip(isflip) {}

}  // namespace engine
