#include "assist/Hint.h"

namespace assist {

void Hint::AddDes(int collum, plat::Vec3 position) {
    ListDes.push_back(collum);
    ListPos.push_back(position);
}

}  // namespace assist
