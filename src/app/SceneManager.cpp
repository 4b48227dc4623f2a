#include "app/SceneManager.h"

#include "platform/Platform.h"

namespace app {

namespace {
constexpr float kLongScreen = 0.5f;      // at least twice as long as wide
constexpr float kTallScreen = 0.5625f;   // 16:9 and longer
constexpr float kClassicScreen = 0.75f;  // 4:3
constexpr plat::Vec2 kReferencePortrait{800, 1280};
constexpr plat::Vec2 kReferenceLandscape{1280, 800};
}  // namespace

SceneManager::SceneManager() {
    instance = this;
    auto& prefs = plat::P().prefs;
    // Every later layout reads these, the hand above all.
    for (const char* key : {"CARD_BACK", "CARD_FACE", "BACK_GROUND"}) {
        if (!prefs.HasKey(key)) prefs.SetInt(key, 0);
    }
    if (!prefs.HasKey("HAND_MODE")) prefs.SetInt("HAND_MODE", 1);
    if (!prefs.HasKey("ORIENT_MODE")) prefs.SetInt("ORIENT_MODE", 1);
    OrientMode = prefs.GetInt("ORIENT_MODE", 1) == 0 ? GameOrient::Auto : GameOrient::Portrait;
    // Until the home screen arrives the app opens straight onto a Classic game.
    m_GameMode = GameMode::Classis;
    CurrentLevel = -1;
}

SceneManager::~SceneManager() {
    if (instance == this) instance = nullptr;
}

void SceneManager::ScreenSizeChanged(int width, int height) {
    if (width > 0 && height > 0) {
        const float r1 = static_cast<float>(width) / height;
        const float r2 = static_cast<float>(height) / width;
        if (r1 <= kLongScreen || r2 <= kLongScreen) {
            IsS8_2 = true;
        } else if (r1 <= kTallScreen || r2 <= kTallScreen) {
            IsS8_1 = true;
        } else if (r1 == kClassicScreen || r2 == kClassicScreen) {
            IsS8_3 = true;
        }
    }
    plat::P().canvas.setReferenceResolution(height > width ? kReferencePortrait : kReferenceLandscape);
}

int SceneManager::GetHandMode() const { return plat::P().prefs.GetInt("HAND_MODE", 1); }

void SceneManager::SetHandMode(int value) {
    if (GetHandMode() != value) plat::P().prefs.SetInt("HAND_MODE", value);
}

int SceneManager::GetGameMode() const { return plat::P().prefs.GetInt("GAME_MODE", 1); }

void SceneManager::SetGameMode(int value) {
    if (GetGameMode() != value) plat::P().prefs.SetInt("GAME_MODE", value);
}

const char* SceneManager::ModeName(GameMode mode) {
    switch (mode) {
        case GameMode::Arcade: return "Arcade";
        case GameMode::Classis: return "Classis";
        case GameMode::Daily: return "Daily";
        case GameMode::None: break;
    }
    return "None";
}

}  // namespace app
