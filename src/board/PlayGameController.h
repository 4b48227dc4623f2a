#pragma once
#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "board/HudLayout.h"
#include "platform/Math.h"
#include "platform/Picture.h"

namespace plat {
class Camera;
class UINode;
struct Date;
struct HorizontalLayout;
}  // namespace plat

namespace board {

class GameSession;

// What the statistics learn of the game on the board: its mode and draw mode, which deal it is,
// and its clock and moves as they stand.
struct GameReport {
    int mode = 0;            // GameSession::GameMode
    bool oneCard = true;     // draw one
    std::uint64_t deal = 0;  // the deal order, hashed: one deal from another
    int time = 0;            // seconds
    int moves = 0;
};

// The game screen's heads-up display and the flow of one game: move counter, clock and mode title,
// the new-game, hint, undo and settings buttons (one set per screen layout), the auto-complete
// offer, the win and the lost state, the drop effect, the daily banner and the sliding button box.
class PlayGameController {
public:
    PlayGameController();  // builds the HUD on the canvas, shown, with the button box out
    ~PlayGameController();
    PlayGameController(const PlayGameController&) = delete;
    PlayGameController& operator=(const PlayGameController&) = delete;

    static PlayGameController* GetInstance() { return m_Instance; }

    plat::UINode* PlayGame = nullptr;   // the whole HUD; its group's opacity and input go together
    plat::UINode* m_NewGame = nullptr;  // portrait set, on the bottom bar
    plat::UINode* m_Hint = nullptr;
    plat::UINode* m_Undo = nullptr;
    plat::UINode* m_Setting = nullptr;
    plat::UINode* m_NewGame1 = nullptr;  // landscape set, on the side bars
    plat::UINode* m_Hint1 = nullptr;
    plat::UINode* m_Undo1 = nullptr;
    plat::UINode* m_Setting1 = nullptr;
    plat::UINode* m_Back = nullptr;     // back to home; hidden until there is a home screen
    plat::UINode* MoveText = nullptr;   // "Move: N"
    plat::UINode* TimeText = nullptr;   // "Time mm:ss"
    plat::UINode* LevelText = nullptr;  // mode title
    plat::UINode* DailyText = nullptr;  // the daily banner's text
    plat::UINode* LosePopUp = nullptr;  // the lost panel (sized by the result popup)
    plat::UINode* LoseTitle = nullptr;  // "No more moves", or why the game is lost though moves are left
    plat::UINode* LoseVerdictText = nullptr;    // the lost panel's honest verdict, when the solver has one
    plat::UINode* UndoToWinnable = nullptr;     // "Undo to the last winnable point"
    plat::UINode* AutoWinPopUp = nullptr;       // the auto-complete offer
    plat::Camera* MainCamera = nullptr;         // the board camera
    plat::UINode* ButtonBox = nullptr;          // the box along the bottom that slides in and out
    plat::UINode* ButtonBoxCLick = nullptr;     // its toggle (portrait only)
    plat::UINode* ButtonBoxPortrait = nullptr;  // the portrait button bar, in the box
    plat::UINode* Left = nullptr;               // landscape side bars
    plat::UINode* Right = nullptr;
    plat::UINode* ButtonBoxBottom = nullptr;         // the bar picture of the box
    plat::HorizontalLayout* BottomBtn = nullptr;     // the portrait bar's row of buttons
    plat::HorizontalLayout* TextPlayGame = nullptr;  // the text row's layout
    plat::UINode* RectAllText = nullptr;             // the text group: moves, mode title, clock
    plat::UINode* Width = nullptr;                   // its y is the box's shown position in landscape
    plat::UINode* Height = nullptr;                  // ... and in portrait
    plat::UINode* Daily = nullptr;                   // the daily-challenge banner
    plat::Picture AutoSprite;      // the undo buttons' picture while auto-complete is offered
    plat::Picture UndoSprite;      // their usual picture
    std::string CurrentDaily;      // day/month/year of the daily challenge played; empty otherwise
    bool isAuto = false;           // the undo buttons act as auto-complete buttons
    bool isShowButtonBox = false;  // the button box is out
    bool isShow = true;            // the game screen is shown
    float TimeDelayHideDaily = hud::kDailyHideDelay;  // seconds the daily banner stays after the deal
    plat::UINode* Holder = nullptr;                   // parent of the drop effects
    std::array<plat::UINode*, 4> Effect{};            // drop-effect templates, one per suit (hidden)
    bool ShowAds = false;  // the next new game offers an interstitial (set by a lost game and the win show)
    int m_MoveCount = 0;   // moves made
    int m_Time = 0;        // seconds played
    bool IsSave = false;   // the latest Arcade win improved its level (the result popup reads and clears it)
    plat::UINode* ReceiveReward = nullptr;    // the won reward's picture over the board; a tap goes on
    std::array<plat::Picture, 3> ListReward;  // its pictures: 0 card faces, 1 background, 2 card back

    // Screens that arrive later plug in here; each does nothing while unset.
    std::function<void()> ShowInterstitial;  // the app controller's full-screen advertisement
    // The Arcade win's reward step: a reward when one is due, else the result popup at once.
    std::function<void()> UnlockReward;
    // The next Arcade level becomes the one to play; false past the last level (the map shows).
    std::function<bool()> NextLevel;
    std::function<void()> ShowHome;      // the home screen, told a game is in progress
    std::function<void()> ShowSettings;  // the settings screen, opened from a game
    // The statistics: a move made (draws, recycles and undos too), a win (once its result is
    // stored), and a new deal about to replace the game of mode `mode`.
    std::function<void(const GameReport&)> GameMoved;
    std::function<void(const GameReport&)> GameWon;
    std::function<void(int mode)> GameDealt;
    GameSession* Session = nullptr;  // the app around the game, handed over by the scene; none: Classic

    int MoveCount() const { return m_MoveCount; }
    void MoveCount(int value);  // stores and shows
    void CountMove();           // one move more, made by the player
    GameReport Report() const;  // the game on the board as it stands
    int Time() const { return m_Time; }
    void Time(int value);  // stores and shows

    // The clock: one second at once and then every second, until stopped. One clock at a time.
    void StartTimeCount();
    void StopTimeCount();
    void AddTime();
    bool ClockRunning() const;

    // The screen.
    void ShowPlayGame();
    void HidePlayGame();
    void changeOrient();  // HUD and board for the screen's shape; nothing while the screen is hidden
    void Update();        // every frame: the debug keys

    // The flow of a game.
    void NewGame();
    void ActiveUI(bool isPlay);          // hint and undo on exactly when isPlay; off stops the clock
    void ActiveHintButton(bool isShow);  // hint and undo on exactly when isShow
    void ShowAutoWin();
    void ShowAutoWinButton(bool isShow);  // the undo buttons become (or stop being) auto-complete buttons
    void HideAutoWin();                   // takes the offer down, nothing else
    void ShowWin();
    void SaveGame();  // stores a won game's result for its mode
    void RunWin();
    void OnShowReceive(int index);  // shows reward picture `index` and blocks every card
    void HideReward();              // then the result popup, with the win sound
    bool IsRewardShown() const;
    void ShowLose();
    // With `card`, the effect belongs to that card: it follows it (a turn of the screen) and ends
    // as soon as the card moves on (an undo, a new deal, a drag).
    void CreateEffect(int index, plat::Vec3 pos, int card = -1);
    void showDaily(const plat::Date& date);
    void delayHideDaily();
    void LoadLevelText();

    // The controls (each bound to the operation of its name).
    void OnButtonNewGameClick();
    void Hint();
    void Undo();
    void OnSettingClick();
    void OnButtonBackClick();
    void onButtonBoxClick();
    void RunAutoWin();
    void HideAutoPopUp();
    void RunLose();
    void HideLosePopUp();
    void PollStuckVerdict();  // shows the solver's verdict on the lost panel once it is in
    // A hint found no move though the game goes on: the solver judges the position, and when it
    // cannot be won the lost panel says so with its way back (or why there is none).
    void JudgeHintlessPosition();
    void PollHintlessVerdict();
    void ShowUnwinnable();         // the lost panel for a position proved lost while moves are left
    void OnUndoToWinnableClick();  // hands the board back and undoes to the newest winnable position

    bool IsWinShown() const;
    bool IsLoseShown() const;
    bool IsAutoOfferShown() const;
    bool IsAutoRunning() const { return autoRunning_; }
    bool IsAutoCompleting() const { return autoFlying_; }  // the run is under way and not yet won
    void ResetAutoWin();  // a restored game starts with no auto-complete run or offer

private:
    static inline PlayGameController* m_Instance = nullptr;
    void OpenLosePanel(const char* title);  // the lost panel, the verdict hidden, the HUD off
    struct LiveEffect {
        plat::UINode* node;
        std::uint64_t timer;
        int card;           // the card it lights; -1 for none
        int collum, index;  // where that card landed
    };

    void BuildButtonBox();
    void BuildTexts();
    void BuildButtons();
    void BuildPanels();
    void BuildEffects();
    void BuildReward();
    void ApplyButtons();  // interactable flags from the states below
    void LayoutPortrait();
    void LayoutLandscape();
    void PlaceButtonBox(bool slide);
    void RemoveEffect(plat::UINode* node);
    void FollowEffects();  // every frame: each effect at its card, or gone with it

    std::uint64_t clockTimer_ = 0;  // the repeating clock; 0 when stopped
    std::uint64_t undoTimer_ = 0;   // ends the undo buttons' rest
    std::uint64_t dailyTimer_ = 0;  // hides the daily banner
    bool playButtons_ = false;      // hint and undo wanted on
    bool undoResting_ = false;      // the 0.2 s after an undo
    bool autoRunning_ = false;      // auto-complete has started; hint and undo stay off until the next deal
    bool autoFlying_ = false;       // auto-complete's cards are flying: leaving the game waits for the win
    bool landscape_ = false;        // the layout applied last
    float boxX_ = 0;                // the button box's x in the current layout
    plat::UINode* topShade_ = nullptr;  // behind the text row in portrait
    std::vector<LiveEffect> liveEffects_;
};

}  // namespace board
