#pragma once
#include <string>

namespace app {

// The app controller: preference defaults, the game mode, and the aspect flags and canvas
// reference resolution that follow the screen's shape.
class SceneManager {
public:
    enum class GameMode { None = 0, Arcade = 1, Classis = 2, Daily = 3 };
    enum class GameOrient { Auto = 0, Portrait = 1, Landscape = 2 };

    SceneManager();   // registers and writes the missing preference defaults
    ~SceneManager();
    SceneManager(const SceneManager&) = delete;
    SceneManager& operator=(const SceneManager&) = delete;

    static inline SceneManager* instance = nullptr;

    GameMode m_GameMode = GameMode::None;      // the mode being played
    GameOrient OrientMode = GameOrient::Portrait;  // from "ORIENT_MODE"
    int CurrentLevel = -1;                     // Arcade level index; -1 in Classic
    bool IsS8_1 = false;                       // 16:9 up to 2:1 (never cleared)
    bool IsS8_2 = false;                       // at least 2:1
    bool IsS8_3 = false;                       // exactly 4:3

    void ScreenSizeChanged(int width, int height);  // aspect flags and canvas reference
    int GetHandMode() const;
    void SetHandMode(int value);
    int GetGameMode() const;
    void SetGameMode(int value);
    static const char* ModeName(GameMode mode);
};

}  // namespace app
