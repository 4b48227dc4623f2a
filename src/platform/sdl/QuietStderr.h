#pragma once

namespace plat::sdl {

// While it lives, stderr goes to /dev/null. The system libraries below SDL print pages of their
// own errors when there is no display or no sound device; the game says it in one line instead.
class QuietStderr {
public:
    QuietStderr();
    ~QuietStderr();
    QuietStderr(const QuietStderr&) = delete;
    QuietStderr& operator=(const QuietStderr&) = delete;

private:
    int saved_ = -1;  // the real stderr, -1 when it could not be kept
};

}  // namespace plat::sdl
