#pragma once
#include <array>
#include <cstdint>

#include "platform/Math.h"

namespace plat {
class UINode;
}

namespace board {

// The game screen's heads-up display and the flow of one game: move counter, clock, new game,
// the auto-complete offer, the win and the lost state, and the drop effect.
class PlayGameController {
public:
    PlayGameController();   // builds the HUD panels on the canvas
    ~PlayGameController();
    PlayGameController(const PlayGameController&) = delete;
    PlayGameController& operator=(const PlayGameController&) = delete;

    static PlayGameController* GetInstance() { return m_Instance; }

    plat::UINode* PlayGame = nullptr;      // the whole HUD
    plat::UINode* MoveText = nullptr;      // "Move: N"
    plat::UINode* TimeText = nullptr;      // "Time mm:ss"
    plat::UINode* LevelText = nullptr;     // mode title
    plat::UINode* m_NewGame = nullptr;     // new-game button
    plat::UINode* AutoWinPopUp = nullptr;  // the auto-complete offer
    plat::UINode* LosePopUp = nullptr;     // the lost panel
    plat::UINode* WinText = nullptr;       // the won message
    plat::UINode* Holder = nullptr;        // parent of the drop effects
    bool isAuto = false;                   // the auto-complete offer is up
    bool isShow = true;                    // the game screen is shown
    int m_MoveCount = 0;                   // moves made
    int m_Time = 0;                        // seconds played
    bool ShowAds = false;                  // the next new game offers an interstitial (used by the result popup and the win show)
    bool IsSave = false;                   // the latest Arcade win improved its level (used by the result popup)

    int MoveCount() const { return m_MoveCount; }
    void MoveCount(int value);   // stores and shows
    int Time() const { return m_Time; }
    void Time(int value);        // stores and shows

    void StartTimeCount();       // the clock ticks every second from now; one clock at a time
    void StopTimeCount();
    void AddTime();
    bool ClockRunning() const;

    void NewGame();
    void OnButtonNewGameClick();
    void ShowAutoWin();
    void HideAutoWin();          // takes the offer down without a sound
    void HideAutoPopUp();        // the offer's close button
    void RunAutoWin();
    void ShowWin();
    void ShowLose();
    void HideLosePopUp();
    void ActiveUI(bool isPlay);
    void ActiveHintButton(bool isShow);
    void CreateEffect(int index, plat::Vec3 pos);
    void LoadLevelText();
    void delayHideDaily();
    void RunLose();
    void RunWin();              // Arcade: on to the next level through the win show (used by the result popup)
    void OnButtonBackClick();   // leaves the game screen (used by the result popup)
    void changeOrient();   // HUD layout and board for the screen's current shape

    bool IsWinShown() const;
    bool IsLoseShown() const;
    bool IsAutoOfferShown() const;

private:
    static inline PlayGameController* m_Instance = nullptr;
    void ApplyLayout(bool landscape);

    std::uint64_t clockTimer_ = 0;   // the repeating clock; 0 when stopped
    plat::UINode* bar_ = nullptr;
    plat::UINode* textRow_ = nullptr;
    std::array<plat::UINode*, 4> effects_{};
    std::array<std::uint64_t, 4> effectTimers_{};
};

}  // namespace board
