#pragma once
#include "platform/Math.h"

namespace plat {

// The board camera: orthographic, origin at the screen centre, y up, one world unit = 100 pixels
// when halfHeight = screen height / 200.
class Camera {
public:
    float halfHeight = 9.6f;     // world units; the game sets screen height / 200
    int screenWidth = 1080;      // pixels; kept current by the frame loop
    int screenHeight = 1920;

    float pixelsPerUnit() const { return screenHeight / (2.0f * halfHeight); }
    Vec2 screenToWorld(Vec2 screen) const;   // screen pixels (origin top left, y down) to world
    Vec2 worldToScreen(Vec2 world) const;
};

}  // namespace plat
