#pragma once
#include "platform/Math.h"

namespace plat {

// The board camera: orthographic, origin at the screen centre, y up, one world unit = 100 pixels
// when halfHeight = screen height / 200.
class Camera {
public:
    float halfHeight = 9.6f;  // world units; the game sets screen height / 200
    int screenWidth = 1080;   // pixels; kept current by the frame loop
    int screenHeight = 1920;
    Vec3 position{
        0, 0,
        -800};  // world point at the screen centre (z unused); the game moves it off the board to hide it

    float pixelsPerUnit() const { return screenHeight / (2.0f * halfHeight); }
    Vec2 screenToWorld(Vec2 screen) const;  // screen pixels (origin top left, y down) to world
    Vec2 worldToScreen(Vec2 world) const;
};

}  // namespace plat
