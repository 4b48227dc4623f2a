#pragma once
#include <vector>

namespace engine {

// One step of the undo history. The field names are also the keys of its saved form.
class Undo {
public:
    Undo() = default;
    // ListCard is the record's own copy of `list`.
    Undo(int index, int collum, int collumdes, const std::vector<int>& list, bool isflip);
    Undo(int index, int collum, int collumdes, int value, bool isflip);

    int Index = 0;              // source index of the run's bottom card; for a stock action its own code
    int Collum = 0;             // source column 0..10, 12 for a waste card, 11 for a stock action
    int CollumDes = 0;          // destination column 0..10, 11 for a stock action
    std::vector<int> ListCard;  // the card values that moved, bottom card first
    bool IsFlip = false;        // the move uncovered a face-down card in its source column
};

}  // namespace engine
