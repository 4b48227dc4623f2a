#pragma once
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/Calendar.h"
#include "platform/Math.h"
#include "platform/Picture.h"

namespace plat {
class UINode;
}

namespace app {

class DayController;
class TrophyController;

// The Daily challenge: one game for every day of the current year, shown a month at a time as a
// calendar. A won day is marked solved with its latest time and best stars; the solved days of a
// month earn a bronze (10), silver (20) or gold (every day) cup.
//
// The calendar is stored under "Calendar" as one entry per day of the year, "done-time-star"
// joined by "*", entry i for day of year i + 1.
class DailyController {
public:
    enum CUPTYPE { None = 1, Brone = 2, Silver = 3, Gold = 4 };
    static constexpr const char* KEY_CALENDAR = "Calendar";
    static constexpr const char* KEY_FIRSTINSTALL = "FirstInstall";
    static constexpr const char* KEY_CURRENT_YEAR = "KEY_CURRENT_YEAR";
    static constexpr const char* EMPTY_DAY = "0-0-0";  // an unsolved day
    static constexpr int kGridCells = 42;              // six weeks
    static constexpr int kBronzeDays = 10;
    static constexpr int kSilverDays = 20;

    DailyController();  // creation: the calendar is read (or made), the panel built hidden
    // Reads the stored calendar and its year keys for today's date (made when absent, emptied at
    // a new year, fitted to the year): at creation, at a new year, and after the store changed.
    void ReadCalendar();
    ~DailyController();
    DailyController(const DailyController&) = delete;
    DailyController& operator=(const DailyController&) = delete;

    static inline DailyController* instance = nullptr;

    TrophyController* trophy = nullptr;                  // the trophy screen (set by the scene)
    std::vector<std::unique_ptr<DayController>> AllDay;  // the grid cells, row by row from Sunday
    plat::UINode* Group = nullptr;                       // the Daily screen
    int CurrentDaily = -1;                               // day of year of the selected day
    plat::UINode* TextMonth = nullptr;                   // the month's name
    plat::UINode* CurrentDate = nullptr;                 // the selected date
    plat::UINode* Solved = nullptr;                      // "Solved" or "Unsolved"
    plat::UINode* ButtonPlayText = nullptr;              // "Play" or "Replay"
    plat::UINode* ThisMonth = nullptr;                   // "This Month: n"
    plat::UINode* AllTime = nullptr;                     // "All Time: n"
    plat::UINode* ButtonPlay = nullptr;                  // plays the selected day
    plat::UINode* Cup = nullptr;                         // this month's cup; a tap shows the cup progress
    plat::UINode* popUpCup = nullptr;                    // the cup-progress popup (also the warnings)
    plat::UINode* BroneText = nullptr;
    plat::UINode* SilverText = nullptr;
    plat::UINode* GoldText = nullptr;
    plat::UINode* Warning = nullptr;       // a month-limit warning
    plat::UINode* PopUpCupInfo = nullptr;  // the month summary
    plat::UINode* Month = nullptr;         // its month name
    plat::UINode* Info = nullptr;          // its solved-days line
    plat::UINode* CupPopUp = nullptr;      // its cup
    plat::UINode* CupWin = nullptr;        // the cup flourish
    plat::UINode* PopUp = nullptr;         // the calendar block
    plat::UINode* BGBottom = nullptr;      // the lower panel
    plat::UINode* Left = nullptr;          // the month arrows
    plat::UINode* Right = nullptr;
    plat::UINode* TodayMark = nullptr;  // the ring around today's cell
    int CurrentMonth = 1;               // month shown, 1..12
    int MaxMonth = 1;                   // the real current month
    int Today = 1;                      // the real day of month
    int monthFirstInstall = 1;          // "FirstInstall" as last read
    bool IsShowing = false;             // the screen is shown
    int totalGameComplete = 0;          // solved days of the whole calendar
    int totalDay = 365;                 // days in the current year
    std::vector<std::string> mData;     // the calendar's day entries, always totalDay of them
    int dailySave = -1;                 // day of year of the saved Daily game; -1 when none
    int PlayingDaily = -1;              // day of year of the Daily game on the board; -1 none
    static const std::array<const char*, 12> MonthList;

    // Screens of the app that are not this one; each does nothing while unset.
    std::function<void()> HideHome;      // the home screen under the calendar
    std::function<void()> OnBackNative;  // the back key's state machine

    void Start();  // first frame: today's month drawn, the day to offer chosen, the trophies prepared
    void ShowDaily(bool isDone);  // opens the calendar; isDone after a Daily game (checks for a new cup)
    void HideDaily();             // hidden state
    void saveDaily(int time, int star);  // a win of the day being played
    void setCurrentDaily(int day);
    int getCurrentDaily() const { return CurrentDaily; }
    int getFirstInstall() const;
    int getMonthFirstInstall() const { return getFirstInstall(); }
    std::array<int, 3> getNumOfGameInMonth(int month) const;  // solved days, cup type, days in the month
    int getNumberGameInMonth(int month) const;
    int getTotalGameComplete() const;
    bool isPlayCompleteDaily(int day) const;  // day of year 1..totalDay is solved
    int SavedDay() const;  // field 9 of the saved Daily game: the day on the board, 0 when none

    void setNextDaily();
    void GetMonthDate(int month, bool isReset);
    void ShowDailyDay(int day, int dayOfMonth, bool isComplete, bool isBlock);
    void showCup();
    void ShowDailyMonth(const std::string& month, int numOfGame, int cupType, int dayOfMonth);
    void checkNewMonth();
    void checkDoneInMonth();
    void ShowCupWin(int count);
    void ScreenSizeChanged();  // the layout, while shown

    // The controls.
    void onButtonPlayClick();
    void OnChangeClick(bool isLeft);
    void onButtonCupClick();
    void onButtonOkClick();
    void onButtonCloseCupPopUpInfo();
    void onButtonTrophyClick();
    void onButtonCloseClick();
    void onButtonBackClick();

    // Reading the stored calendar.
    struct DayEntry {
        bool done = false;
        int time = 0;
        int star = 0;
    };
    static plat::Color CupColour(int cupType);       // tiles, trophy detail and month summary
    static std::string SolvedLine(int n, int days);  // "Solved n out of days" and what the next cup needs
    static std::optional<DayEntry> ParseEntry(const std::string& entry);  // none when damaged
    DayEntry Entry(int day) const;  // day of year; an unknown or damaged day reads as unsolved
    static int DayOfYear(int year, int month, int day);
    int Year() const { return year_; }
    const std::string& WarningText() const { return warningText_; }  // the warning shown, unbroken
    bool IsCupPopupShown() const;
    bool IsSummaryShown() const;
    bool IsFlourishShown() const;

private:
    void BuildPanel();
    void BuildCalendarBlock();
    void BuildLowerPanel();
    void BuildPopups();
    void StoreCalendar();
    void ColourArrows();
    void ShowWarning(const std::string& text);
    void ApplyLayout();
    void StopCupWin();
    plat::Date TodayDate() const;

    int year_ = 2026;                       // the year the calendar belongs to
    bool savedOnBoard_ = false;             // the saved Daily game was laid out on the board by ShowDaily
    std::uint64_t cupWinTimer_ = 0;         // fades the flourish
    std::uint64_t cupWinEnd_ = 0;           // hides it
    plat::UINode* lowerPicture_ = nullptr;  // the lower panel's picture (portrait or landscape)
    plat::Picture lowerPortrait_, lowerLandscape_;
    std::string warningText_;
    std::array<plat::UINode*, 3> cupIcons_{};  // bronze, silver and gold before the progress lines
};

}  // namespace app
