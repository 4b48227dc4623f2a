#pragma once
#include <array>

#include "platform/Backend.h"

namespace plat {

// Went-down-this-frame tests for the keys the game reads.
class Keys {
public:
    bool wentDown(Key key) const { return down_[static_cast<int>(key)]; }
    void press(Key key) { down_[static_cast<int>(key)] = true; }  // the frame loop, on a key event
    void endFrame() { down_.fill(false); }

private:
    std::array<bool, 6> down_{};
};

}  // namespace plat
