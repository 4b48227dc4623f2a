#include "platform/Camera.h"

namespace plat {

Vec2 Camera::screenToWorld(Vec2 screen) const {
    float ppu = pixelsPerUnit();
    if (ppu <= 0) return {position.x, position.y};
    return {position.x + (screen.x - screenWidth / 2.0f) / ppu,
            position.y + (screenHeight / 2.0f - screen.y) / ppu};
}

Vec2 Camera::worldToScreen(Vec2 world) const {
    float ppu = pixelsPerUnit();
    return {screenWidth / 2.0f + (world.x - position.x) * ppu,
            screenHeight / 2.0f - (world.y - position.y) * ppu};
}

}  // namespace plat
