#pragma once
#include <cstdio>
#include <exception>

namespace plat {

// Runs a game callback from the frame loop. An exception must not unwind through the loop (it
// would leave tweens, timers or the pointer half-updated), so it is reported on stderr and dropped.
template <class F>
void guarded(const char* where, F&& callback) {
    try {
        callback();
    } catch (const std::exception& e) {
        std::fprintf(stderr, "klondike: error in %s: %s\n", where, e.what());
    } catch (...) {
        std::fprintf(stderr, "klondike: error in %s\n", where);
    }
}

}  // namespace plat
