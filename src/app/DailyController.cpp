#include "app/DailyController.h"

#include <algorithm>
#include <iostream>
#include <optional>
#include <string_view>

#include "app/DayController.h"
#include "app/SceneManager.h"
#include "app/ScreenParts.h"
#include "app/TrophyController.h"
#include "board/AudioController.h"
#include "board/PlayGameController.h"
#include "board/Table.h"
#include "platform/Digits.h"

namespace app {

using namespace parts;
using Mode = SceneManager::GameMode;

const std::array<const char*, 12> DailyController::MonthList = {
    "January", "February", "March",     "April",   "May",      "June",
    "July",    "August",   "September", "October", "November", "December"};

namespace {

// ---- Layout (canvas units, y up) ----
// The calendar block: header (close, arrows and month, trophies), weekday row, six weeks of cells,
// each row a thumb high (48 dp) wherever the block shows at full size.
constexpr plat::Vec2 kBlockSize{760, 740};
constexpr float kHeaderY = 314;
constexpr float kCloseX = -318, kArrowX = 205, kTrophyX = 318;
constexpr float kCloseSize = 76, kArrowSize = 72, kTrophySize = 84;
constexpr float kMonthTitleSize = 46, kMonthTitleWidth = 300;
constexpr float kWeekdaysY = 244;
constexpr float kGridTopY = 170;  // centre of the first row
constexpr plat::Vec2 kCellStep{100, 96};
constexpr int kWeekDays = 7;

// The lower panel: the selected day and Play on the left, the cup and the counts on the right.
constexpr float kLowerHeight = 450;
constexpr float kPortraitLowerWidth = 740, kLandscapeLowerWidth = 515;
constexpr float kDateY = 160, kDateSize = 44;
constexpr float kSolvedY = 110, kSolvedSize = 30;
constexpr float kPlayY = -40;
constexpr float kLabelSize = 34;
constexpr float kCupY = 10;
constexpr float kThisMonthY = -105, kAllTimeY = -150, kCountSize = 28;
constexpr float kNarrowShare = 0.8f;  // the landscape panel's controls are this much smaller
constexpr float kNarrowInset = 8;     // and its columns this much nearer the middle

// The block and the lower panel share the screen: one over the other in portrait, above the
// banner's strip, side by side in landscape; both shrink together only where they would not fit.
constexpr float kScreenMargin = 16;  // kept free along the screen's edges
constexpr float kPanelGap = 20;      // between the block and the lower panel
constexpr float kBannerStrip = 100;  // the advertising banner along a portrait screen's bottom

// The popups over the calendar: cup progress and warnings, the month summary.
constexpr plat::Vec2 kPopupSize{740, 450};
constexpr float kCupLineY[3] = {110, 45, -20};
constexpr float kPopupTextSize = 34;
constexpr float kCupIconX = -175, kCupIconScale = 0.3f;  // a small cup before each progress line
constexpr float kOkY = -140;
constexpr plat::Vec2 kOkSize{220, 76};
constexpr float kSummaryMonthY = 160, kSummaryCupY = 55, kSummaryInfoY = -65, kSummaryOkY = -158;
constexpr float kSummaryCupScale = 0.8f;
constexpr std::size_t kWarningLine = 24;  // a warning longer than this breaks into two lines

// ---- Timings (seconds) ----
constexpr double kCupWinHold = 2.5;  // the flourish stays, then fades
constexpr float kCupWinFade = 0.5f;

// ---- Colours ----
const plat::Color kNavy{0.10f, 0.13f, 0.22f, 1};
const plat::Color kSlate{0.38f, 0.43f, 0.52f, 1};
const plat::Color kWhite{1, 1, 1, 1};
const plat::Color kBackdrop{0.02f, 0.07f, 0.05f, 0.82f};
const plat::Color kPopupBackdrop{0.02f, 0.05f, 0.04f, 0.55f};
const plat::Color kArrowOn = Rgba(255, 255, 255);
const plat::Color kArrowOff = Rgba(133, 133, 133);
const plat::Color kPlayColour = Rgba(34, 189, 219);
const plat::Color kReplayColour = Rgba(255, 0, 0);
const plat::Color kPlayRefused{1, 1, 1, 0.45f};  // the Play pill while a future day is selected

// The cup panel's colours by solved days: none, bronze, silver, gold.
const plat::Color kPanelCupNone = Rgba(0, 0, 0, 114);
const plat::Color kPanelCupBronze = Rgba(120, 76, 76);
const plat::Color kPanelCupSilver = Rgba(199, 178, 178);
const plat::Color kPanelCupGold = Rgba(255, 255, 255);
const plat::Color kCupWinBronze = Rgba(255, 133, 0);
const plat::Color kCupWinSilver = Rgba(255, 255, 255);

constexpr int kMaxStars = 3;

board::AudioController* Audio() {
    return board::AudioController::instance;
}
void Click() {
    if (board::AudioController* audio = Audio()) audio->PlayButton(true);
}

bool ParseNumber(const std::string& text, int& out) {
    const std::optional<int> value = plat::ParseDigits(text);
    if (value) out = *value;
    return value.has_value();
}

std::vector<std::string> Split(const std::string& text, char separator) {
    std::vector<std::string> pieces;
    std::size_t start = 0;
    while (true) {
        const std::size_t end = text.find(separator, start);
        pieces.push_back(text.substr(start, end == std::string::npos ? std::string::npos : end - start));
        if (end == std::string::npos) break;
        start = end + 1;
    }
    return pieces;
}

std::string NewCalendar(int days) {
    std::string calendar;
    for (int i = 0; i < days; ++i) {
        if (i > 0) calendar += '*';
        calendar += DailyController::EMPTY_DAY;
    }
    return calendar;
}

std::string Format(const DailyController::DayEntry& e) {
    return std::string(e.done ? "1" : "0") + "-" + std::to_string(e.time) + "-" + std::to_string(e.star);
}

// Two lines, broken at the space nearest the middle, when the text is too long for one.
std::string TwoLines(const std::string& text) {
    if (text.size() <= kWarningLine) return text;
    std::size_t best = std::string::npos;
    const std::size_t middle = text.size() / 2;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != ' ') continue;
        if (best == std::string::npos ||
            (i > middle ? i - middle : middle - i) < (best > middle ? best - middle : middle - best))
            best = i;
    }
    if (best == std::string::npos) return text;
    std::string wrapped = text;
    wrapped[best] = '\n';
    return wrapped;
}

int CupTypeOf(int n, int days) {
    if (n < DailyController::kBronzeDays) return DailyController::None;
    if (n < DailyController::kSilverDays) return DailyController::Brone;
    if (n < days) return DailyController::Silver;
    return DailyController::Gold;
}

}  // namespace

// ---- Creation ----

DailyController::DailyController() {
    instance = this;
    ReadCalendar();
    BuildPanel();
    HideDaily();
}

DailyController::~DailyController() {
    auto& clock = plat::P().clock;
    for (std::uint64_t timer : {cupWinTimer_, cupWinEnd_})
        if (timer != 0) clock.cancel(timer);
    AllDay.clear();
    if (Group)
        if (plat::UINode* parent = Group->parent()) parent->remove(*Group);
    if (instance == this) instance = nullptr;
}

plat::Date DailyController::TodayDate() const {
    return plat::P().calendar.today();
}

int DailyController::DayOfYear(int year, int month, int day) {
    return plat::Calendar::dayOfYear({year, month, day});
}

// The calendar of today's year: made when absent, emptied at a new year, and always read as one
// entry per day of the year (a shorter one is padded, a longer one cut, a damaged entry unsolved).
void DailyController::ReadCalendar() {
    auto& prefs = plat::P().prefs;
    const plat::Date today = TodayDate();
    year_ = today.year;
    totalDay = plat::Calendar::isLeapYear(today.year) ? 366 : 365;
    if (!prefs.HasKey(KEY_CALENDAR)) prefs.SetString(KEY_CALENDAR, NewCalendar(totalDay));

    int storedYear = prefs.GetInt(KEY_CURRENT_YEAR, 0);
    if (storedYear <= 0) {
        if (prefs.HasKey(KEY_CURRENT_YEAR))
            std::cerr << "klondike: the Daily calendar's year is damaged; it is taken as " << today.year
                      << "\n";
        prefs.SetInt(KEY_CURRENT_YEAR, today.year);
        storedYear = today.year;
    }
    const int first = prefs.GetInt(KEY_FIRSTINSTALL, 0);
    if (first < 1 || first > 12) {
        if (prefs.HasKey(KEY_FIRSTINSTALL))
            std::cerr << "klondike: the Daily calendar's first month is damaged; it is taken as this month\n";
        prefs.SetInt(KEY_FIRSTINSTALL, today.month);
    }
    // A new year forgets last year's days before anything reads them.
    if (storedYear < today.year) {
        prefs.SetInt(KEY_CURRENT_YEAR, today.year);
        prefs.SetInt(KEY_FIRSTINSTALL, 1);
        prefs.SetString(KEY_CALENDAR, NewCalendar(totalDay));
    }

    mData = Split(prefs.GetString(KEY_CALENDAR), '*');
    int damaged = 0;
    for (std::string& entry : mData) {
        if (ParseEntry(entry)) continue;
        entry = EMPTY_DAY;
        ++damaged;
    }
    const std::size_t stored = mData.size();
    if (stored != static_cast<std::size_t>(totalDay)) {
        std::cerr << "klondike: the Daily calendar holds " << stored << " days for a year of " << totalDay
                  << "; it is fitted to the year\n";
        mData.resize(totalDay, EMPTY_DAY);
    }
    if (damaged > 0 && stored > 1)
        std::cerr << "klondike: " << damaged << " damaged days of the Daily calendar read as unsolved\n";
    totalGameComplete = getTotalGameComplete();
}

void DailyController::StoreCalendar() {
    std::string calendar;
    calendar.reserve(mData.size() * 8);
    for (std::size_t i = 0; i < mData.size(); ++i) {
        if (i > 0) calendar += '*';
        calendar += mData[i];
    }
    plat::P().prefs.SetString(KEY_CALENDAR, calendar);
}

// ---- Reading the calendar ----

std::optional<DailyController::DayEntry> DailyController::ParseEntry(const std::string& entry) {
    // Read in place: every screen of the calendar reads all the days again, so no piece is copied.
    const std::string_view text(entry);
    const std::size_t first = text.find('-');
    const std::size_t second = first == std::string_view::npos ? first : text.find('-', first + 1);
    if (second == std::string_view::npos || text.find('-', second + 1) != std::string_view::npos)
        return std::nullopt;
    const std::string_view done = text.substr(0, first);
    if (done != "0" && done != "1") return std::nullopt;
    const std::optional<int> time = plat::ParseDigits(text.substr(first + 1, second - first - 1));
    const std::optional<int> star = plat::ParseDigits(text.substr(second + 1));
    if (!time || !star || *star > kMaxStars) return std::nullopt;
    DayEntry e;
    e.done = done == "1";
    e.time = *time;
    e.star = *star;
    return e;
}

DailyController::DayEntry DailyController::Entry(int day) const {
    if (day < 1 || day > static_cast<int>(mData.size())) return {};
    return ParseEntry(mData[day - 1]).value_or(DayEntry{});
}

bool DailyController::isPlayCompleteDaily(int day) const {
    return Entry(day).done;
}

int DailyController::getNumberGameInMonth(int month) const {
    if (month < 1 || month > 12) return 0;
    const int first = DayOfYear(year_, month, 1);
    const int days = plat::Calendar::daysInMonth(year_, month);
    int n = 0;
    for (int d = first; d < first + days; ++d) n += isPlayCompleteDaily(d) ? 1 : 0;
    return n;
}

std::array<int, 3> DailyController::getNumOfGameInMonth(int month) const {
    const int n = getNumberGameInMonth(month);
    const int days = month >= 1 && month <= 12 ? plat::Calendar::daysInMonth(year_, month) : 0;
    return {n, CupTypeOf(n, days), days};
}

int DailyController::getTotalGameComplete() const {
    int n = 0;
    for (int d = 1; d <= static_cast<int>(mData.size()); ++d) n += isPlayCompleteDaily(d) ? 1 : 0;
    return n;
}

int DailyController::getFirstInstall() const {
    return plat::P().prefs.GetInt(KEY_FIRSTINSTALL, TodayDate().month);
}

void DailyController::setCurrentDaily(int day) {
    CurrentDaily = day;
}

int DailyController::SavedDay() const {
    return PlayingDaily >= 1 && PlayingDaily <= totalDay ? PlayingDaily : 0;
}

// ---- The panel ----

void DailyController::BuildPanel() {
    Group = &AddScreen(plat::P().canvas.root(), "Daily");
    AddBackdrop(*Group, kBackdrop);
    BuildCalendarBlock();
    BuildLowerPanel();
    BuildPopups();
}

void DailyController::BuildCalendarBlock() {
    PopUp = &Group->add("PopUp");
    PopUp->sizeDelta = kBlockSize;
    plat::UINode& panel = AddImage(*PopUp, "Panel", Load(assets::kDailyPanel), kBlockSize);
    panel.stretch();

    AddButton(*PopUp, "onButtonCloseClick", assets::kDailyBtnClose, {kCloseSize, kCloseSize},
              {kCloseX, kHeaderY}, [this] { onButtonCloseClick(); });
    Left = &AddButton(*PopUp, "OnChangeClick", assets::kDailyArrowLeft, {kArrowSize, kArrowSize},
                      {-kArrowX, kHeaderY}, [this] { OnChangeClick(true); });
    Left->button->operationArg = 1;
    Right = &AddButton(*PopUp, "OnChangeClick", assets::kDailyArrowRight, {kArrowSize, kArrowSize},
                       {kArrowX, kHeaderY}, [this] { OnChangeClick(false); });
    Right->button->operationArg = 0;
    TextMonth = &AddText(*PopUp, "TextMonth", kMonthTitleSize, kNavy, {0, kHeaderY}, kMonthTitleWidth);
    AddButton(*PopUp, "onButtonTrophyClick", assets::kDailyBtnTrophy, {kTrophySize, kTrophySize},
              {kTrophyX, kHeaderY}, [this] { onButtonTrophyClick(); });
    AddImage(*PopUp, "Weekdays", assets::kWeekdays, {0, kWeekdaysY});

    plat::UINode& holder = PopUp->add("AllDayHolder");
    holder.sizeDelta = kBlockSize;
    const plat::Picture cell = Load(assets::kDayCell);
    const plat::Picture veil = Load(assets::kDayVeil);
    for (int k = 0; k < kGridCells; ++k) {
        const plat::Vec2 at{(k % kWeekDays - (kWeekDays - 1) / 2.0f) * kCellStep.x,
                            kGridTopY - (k / kWeekDays) * kCellStep.y};
        plat::UINode& node = AddImage(holder, "Day" + std::to_string(k), cell,
                                      {assets::kDayCell.width, assets::kDayCell.height}, at);
        node.image->raycastTarget = true;
        node.button.emplace();
        node.button->operation = "OnThisButtonClick";
        plat::UINode& digits = node.add("DayText");
        digits.sizeDelta = node.sizeDelta;
        digits.row.emplace();
        for (int i = 0; i < DayController::kDigitImages; ++i)
            AddImage(digits, "Digit" + std::to_string(i), plat::Picture{}, plat::Vec2{0, 0});
        plat::UINode& block = AddImage(node, "Block", veil, node.sizeDelta);
        block.image->color = {1, 1, 1, 0};
        AllDay.push_back(std::make_unique<DayController>(node));
    }
    TodayMark = &AddImage(holder, "Today", assets::kDayToday);
    TodayMark->active = false;
}

void DailyController::BuildLowerPanel() {
    lowerPortrait_ = Load(assets::kDailyLowerPortrait);
    lowerLandscape_ = Load(assets::kDailyLowerLandscape);
    BGBottom = &Group->add("BGBottom");
    BGBottom->sizeDelta = {kPortraitLowerWidth, kLowerHeight};
    lowerPicture_ = &AddImage(*BGBottom, "Panel", lowerPortrait_, BGBottom->sizeDelta);
    lowerPicture_->stretch();
    CurrentDate = &AddText(*BGBottom, "CurrentDate", kDateSize, kNavy, {0, kDateY}, kPortraitLowerWidth - 40);
    Solved = &AddText(*BGBottom, "Solved", kSolvedSize, kSlate, {0, kSolvedY}, kPortraitLowerWidth - 40);
    ButtonPlay = &AddButton(*BGBottom, "onButtonPlayClick", assets::kDailyBtnPlay,
                            {assets::kDailyBtnPlay.width, assets::kDailyBtnPlay.height}, {},
                            [this] { onButtonPlayClick(); });
    ButtonPlayText =
        &AddText(*ButtonPlay, "ButtonPlayText", kLabelSize, kPlayColour, {}, assets::kDailyBtnPlay.width);
    Cup = &AddButton(*BGBottom, "onButtonCupClick", assets::kCup, {assets::kCup.width, assets::kCup.height},
                     {}, [this] { onButtonCupClick(); });
    ThisMonth = &AddText(*BGBottom, "ThisMonth", kCountSize, kNavy, {}, kPortraitLowerWidth / 2);
    AllTime = &AddText(*BGBottom, "AllTime", kCountSize, kSlate, {}, kPortraitLowerWidth / 2);
}

void DailyController::BuildPopups() {
    const plat::Picture panel = Load(assets::kDailyLowerPortrait);

    popUpCup = &Group->add("popUpCup");
    popUpCup->stretch();
    AddBackdrop(*popUpCup, kPopupBackdrop);
    plat::UINode& cupPanel = AddImage(*popUpCup, "Panel", panel, kPopupSize);
    BroneText = &AddText(cupPanel, "BroneText", kPopupTextSize, kNavy, {0, kCupLineY[0]}, kPopupSize.x - 60);
    SilverText =
        &AddText(cupPanel, "SilverText", kPopupTextSize, kNavy, {0, kCupLineY[1]}, kPopupSize.x - 60);
    GoldText = &AddText(cupPanel, "GoldText", kPopupTextSize, kNavy, {0, kCupLineY[2]}, kPopupSize.x - 60);
    const plat::Color cupColours[3] = {CupColour(Brone), Rgba(190, 196, 204), CupColour(Gold)};
    for (int i = 0; i < 3; ++i) {
        plat::UINode& icon =
            AddImage(cupPanel, "CupIcon" + std::to_string(i), assets::kCup, {kCupIconX, kCupLineY[i]});
        icon.localScale = {kCupIconScale, kCupIconScale};
        icon.image->color = cupColours[i];
        cupIcons_[i] = &icon;
    }
    Warning = &AddText(cupPanel, "Warning", kPopupTextSize, kNavy, {0, kCupLineY[1]}, kPopupSize.x - 60, 2);
    plat::UINode& ok = AddButton(cupPanel, "onButtonOkClick", assets::kPopupBtnPillBlue, kOkSize, {0, kOkY},
                                 [this] { onButtonOkClick(); });
    AddText(ok, "Label", kLabelSize, kWhite, {}, kOkSize.x).text->text = "OK";
    popUpCup->active = false;

    PopUpCupInfo = &Group->add("PopUpCupInfo");
    PopUpCupInfo->stretch();
    AddBackdrop(*PopUpCupInfo, kPopupBackdrop);
    plat::UINode& infoPanel = AddImage(*PopUpCupInfo, "Panel", panel, kPopupSize);
    Month = &AddText(infoPanel, "Month", kMonthTitleSize, kNavy, {0, kSummaryMonthY}, kPopupSize.x - 60);
    CupPopUp = &AddImage(infoPanel, "CupPopUp", assets::kCup, {0, kSummaryCupY});
    CupPopUp->localScale = {kSummaryCupScale, kSummaryCupScale};
    Info = &AddText(infoPanel, "Info", kPopupTextSize, kNavy, {0, kSummaryInfoY}, kPopupSize.x - 60, 2);
    plat::UINode& close = AddButton(infoPanel, "onButtonCloseCupPopUpInfo", assets::kPopupBtnPillBlue,
                                    kOkSize, {0, kSummaryOkY}, [this] { onButtonCloseCupPopUpInfo(); });
    AddText(close, "Label", kLabelSize, kWhite, {}, kOkSize.x).text->text = "OK";
    PopUpCupInfo->active = false;

    CupWin = &AddImage(*Group, "CupWin", assets::kCupWin);
    CupWin->active = false;
}

// ---- Showing ----

void DailyController::Start() {
    const plat::Date today = TodayDate();
    CurrentDaily = DayOfYear(today.year, today.month, today.day);
    CurrentMonth = MaxMonth = today.month;
    Today = today.day;
    GetMonthDate(CurrentMonth, false);
    monthFirstInstall = getFirstInstall();
    totalGameComplete = getTotalGameComplete();
    setNextDaily();
    if (trophy) trophy->init();
}

void DailyController::ShowDaily(bool isDone) {
    PopUpCupInfo->active = false;
    popUpCup->active = false;
    StopCupWin();
    // A game left running past midnight sees the new date; past New Year, the new year.
    const plat::Date today = TodayDate();
    if (today.year != year_) ReadCalendar();
    monthFirstInstall = getFirstInstall();

    SceneManager* scene = SceneManager::instance;
    dailySave = -1;
    savedOnBoard_ = false;
    if (scene) {
        if (const auto saved = scene->getDataGameSave(Mode::Daily)) {
            int day = 0;
            if (saved->size() > 9 && ParseNumber((*saved)[9], day)) dailySave = day;
            // The board takes the Daily game only while the app is in Daily mode, so a save of
            // another mode can never write it under that mode's key.
            board::Table* table = board::Table::GetInstance();
            if (dailySave > 0 && scene->m_GameMode == Mode::Daily && table && table->LoadDataGame(*saved)) {
                savedOnBoard_ = true;
                PlayingDaily = dailySave;
            }
        }
    }
    if (trophy) trophy->HideTrophy();
    CurrentMonth = MaxMonth = today.month;
    CurrentDaily = DayOfYear(today.year, today.month, today.day);
    Today = today.day;
    SetShown(*Group, true);
    IsShowing = true;
    ApplyLayout();
    setNextDaily();
    GetMonthDate(CurrentMonth, false);
    checkNewMonth();
    ColourArrows();
    if (isDone) checkDoneInMonth();
}

void DailyController::HideDaily() {
    SetShown(*Group, false);
    IsShowing = false;
}

void DailyController::ColourArrows() {
    Left->image->color = monthFirstInstall < CurrentMonth ? kArrowOn : kArrowOff;
    Right->image->color = CurrentMonth >= MaxMonth ? kArrowOff : kArrowOn;
}

void DailyController::setNextDaily() {
    const plat::Date today = TodayDate();
    const int todayDay = DayOfYear(year_, today.month, today.day);
    const int first = DayOfYear(year_, CurrentMonth, 1);
    for (int d = todayDay; d >= first; --d) {
        if (!isPlayCompleteDaily(d)) {
            CurrentDaily = d;
            return;
        }
    }
    CurrentDaily = todayDay;
}

void DailyController::GetMonthDate(int month, bool isReset) {
    month = std::clamp(month, 1, 12);
    showCup();
    TextMonth->text->text = MonthList[month - 1];
    const int offset = plat::Calendar::dayOfWeek({year_, month, 1});
    const int days = plat::Calendar::daysInMonth(year_, month);
    TodayMark->active = false;
    for (int k = 0; k < static_cast<int>(AllDay.size()); ++k) {
        DayController& cell = *AllDay[k];
        const int d = k - offset + 1;
        if (k < offset || d > days) {
            cell.Hide();
            continue;
        }
        const bool blocked = month == MaxMonth && d > Today;
        const int dayOfYear = DayOfYear(year_, month, d);
        cell.SetData(d, false, blocked, dayOfYear, isPlayCompleteDaily(dayOfYear), isReset);
        if (month == MaxMonth && d == Today) {
            TodayMark->active = true;
            TodayMark->anchoredPosition = cell.Cell->anchoredPosition;
        }
    }
}

void DailyController::ShowDailyDay(int day, int dayOfMonth, bool isComplete, bool isBlock) {
    CurrentDaily = day;
    if (isComplete) {
        Solved->text->text = "Solved";
        ButtonPlayText->text->text = "Replay";
        ButtonPlayText->text->color = kReplayColour;
        ButtonPlay->button->interactable = true;
    } else {
        Solved->text->text = "Unsolved";
        ButtonPlayText->text->text = "Play";
        ButtonPlayText->text->color = kPlayColour;
        ButtonPlay->button->interactable = !isBlock;
    }
    ButtonPlay->image->color = ButtonPlay->button->interactable ? kWhite : kPlayRefused;
    CurrentDate->text->text =
        std::string(MonthList[std::clamp(CurrentMonth, 1, 12) - 1]) + " " + std::to_string(dayOfMonth);
}

void DailyController::showCup() {
    const auto [n, type, days] = getNumOfGameInMonth(CurrentMonth);
    (void)type;
    ThisMonth->text->text = "This Month: " + std::to_string(n);
    AllTime->text->text = "All Time: " + std::to_string(totalGameComplete);
    Cup->image->color = n < kBronzeDays   ? kPanelCupNone
                        : n < kSilverDays ? kPanelCupBronze
                        : n < days        ? kPanelCupSilver
                                          : kPanelCupGold;
}

plat::Color DailyController::CupColour(int cupType) {
    switch (cupType) {
        case Brone:
            return Rgba(255, 133, 0);
        case Silver:
            return Rgba(255, 255, 255);
        case Gold:
            return Rgba(228, 248, 104);
        default:
            break;
    }
    return Rgba(255, 255, 255, 110);
}

std::string DailyController::SolvedLine(int n, int days) {
    std::string line = "Solved " + std::to_string(n) + " out of " + std::to_string(days);
    if (n <= kBronzeDays - 1) return line + "\n" + std::to_string(kBronzeDays - n) + " until Bronze";
    if (n < kSilverDays) return line + "\n" + std::to_string(kSilverDays - n) + " until Silver";
    if (n < days) return line + "\n" + std::to_string(days - n) + " until Gold";
    return line + "\nGold is earned";
}

void DailyController::ShowDailyMonth(const std::string& month, int numOfGame, int cupType, int dayOfMonth) {
    Month->text->text = month;
    CupPopUp->image->color = CupColour(cupType);
    Info->text->text = SolvedLine(numOfGame, dayOfMonth);
}

void DailyController::checkNewMonth() {
    if (CurrentMonth <= 1) return;
    const auto [n, type, days] = getNumOfGameInMonth(CurrentMonth);
    if (n > 0) {
        if (n < days) return;
        ShowDailyMonth(MonthList[CurrentMonth - 1], n, type, days);
        PopUpCupInfo->active = true;
        return;
    }
    const auto [last, lastType, lastDays] = getNumOfGameInMonth(CurrentMonth - 1);
    if (last < kBronzeDays) return;
    ShowDailyMonth(MonthList[CurrentMonth - 2], last, lastType, lastDays);
    PopUpCupInfo->active = true;
}

// The month of the day just played, so a win in an earlier month shows that month's cup.
void DailyController::checkDoneInMonth() {
    int month = CurrentMonth;
    if (PlayingDaily >= 1 && PlayingDaily <= totalDay) {
        month = 1;
        while (month < 12 && DayOfYear(year_, month + 1, 1) <= PlayingDaily) ++month;
    }
    const int count = getNumberGameInMonth(month);
    if (count == kBronzeDays || count == kSilverDays) ShowCupWin(count);
}

void DailyController::ShowCupWin(int count) {
    StopCupWin();
    CupWin->image->color = count == kBronzeDays ? kCupWinBronze : kCupWinSilver;
    CupWin->active = true;
    // On the clock, not the tweens: a reset of the tweens must not leave the flourish up for good.
    auto& clock = plat::P().clock;
    plat::UINode* cup = CupWin;
    cupWinTimer_ = clock.after(kCupWinHold, [this, cup] {
        cupWinTimer_ = 0;
        plat::P().tweens.fade(*cup, 0, kCupWinFade);
    });
    cupWinEnd_ = clock.after(kCupWinHold + kCupWinFade, [this] {
        cupWinEnd_ = 0;
        StopCupWin();
    });
}

void DailyController::StopCupWin() {
    auto& clock = plat::P().clock;
    for (std::uint64_t* timer : {&cupWinTimer_, &cupWinEnd_}) {
        if (*timer != 0) clock.cancel(*timer);
        *timer = 0;
    }
    plat::P().tweens.kill(CupWin);
    CupWin->active = false;
    CupWin->image->color.a = 1;
}

// ---- A win ----

void DailyController::saveDaily(int time, int star) {
    const int day = SavedDay();
    if (day == 0) {
        std::cerr << "klondike: a Daily win without a day to record it under is not stored\n";
        return;
    }
    DayEntry entry = Entry(day);
    entry.done = true;
    entry.time = std::max(0, time);
    entry.star = std::max(entry.star, std::clamp(star, 0, kMaxStars));
    mData[day - 1] = Format(entry);
    StoreCalendar();
    totalGameComplete = getTotalGameComplete();
    setNextDaily();
}

// ---- Layout ----

void DailyController::ApplyLayout() {
    auto& p = plat::P();
    const bool landscape = p.screenWidth() > p.screenHeight();
    const plat::Vec2 canvas = p.canvas.size();
    const float lowerWidth = landscape ? kLandscapeLowerWidth : kPortraitLowerWidth;
    float scale = 1;
    if (landscape) {
        const float room = canvas.x - 2 * kScreenMargin;
        const float wide = kBlockSize.x + kPanelGap + lowerWidth;
        scale = std::min({1.0f, room / wide, (canvas.y - 2 * kScreenMargin) / kBlockSize.y});
        const float left = -wide * scale / 2;
        PopUp->anchoredPosition = {left + kBlockSize.x * scale / 2, 0};
        BGBottom->anchoredPosition = {left + (kBlockSize.x + kPanelGap + lowerWidth / 2) * scale, 0};
    } else {
        const float top = canvas.y / 2 - kScreenMargin;
        const float bottom = -canvas.y / 2 + kBannerStrip + kScreenMargin;
        const float tall = kBlockSize.y + kPanelGap + kLowerHeight;
        scale = std::min({1.0f, (top - bottom) / tall, (canvas.x - 2 * kScreenMargin) / kBlockSize.x});
        const float high = (top + bottom) / 2 + tall * scale / 2;  // the pair centred in the room
        PopUp->anchoredPosition = {0, high - kBlockSize.y * scale / 2};
        BGBottom->anchoredPosition = {0, high - (kBlockSize.y + kPanelGap + kLowerHeight / 2) * scale};
    }
    PopUp->localScale = BGBottom->localScale = {scale, scale};
    BGBottom->sizeDelta = {lowerWidth, kLowerHeight};
    lowerPicture_->image->picture = landscape ? lowerLandscape_ : lowerPortrait_;

    const float column = lowerWidth / 4 - (landscape ? kNarrowInset : 0);
    const float k = landscape ? kNarrowShare : 1;
    CurrentDate->sizeDelta.x = Solved->sizeDelta.x = lowerWidth - 40;
    ButtonPlay->anchoredPosition = {-column, kPlayY};
    ButtonPlay->localScale = {k, k};
    Cup->anchoredPosition = {column, kCupY};
    Cup->localScale = {k, k};
    ThisMonth->anchoredPosition = {column, kThisMonthY};
    AllTime->anchoredPosition = {column, kAllTimeY};
    ThisMonth->sizeDelta.x = AllTime->sizeDelta.x = lowerWidth / 2;
    ThisMonth->localScale = AllTime->localScale = {k, k};
}

void DailyController::ScreenSizeChanged() {
    if (IsShowing) ApplyLayout();
}

// ---- The controls ----

void DailyController::onButtonPlayClick() {
    Click();
    const plat::Date today = TodayDate();
    const int todayDay = DayOfYear(year_, today.month, today.day);
    if (today.year != year_) {  // the calendar stayed open into a new year: show the new one
        ShowDaily(false);
        return;
    }
    if (CurrentDaily < 1 || CurrentDaily > todayDay || CurrentDaily > totalDay) return;
    SceneManager* scene = SceneManager::instance;
    board::PlayGameController* hud = board::PlayGameController::GetInstance();
    board::Table* table = board::Table::GetInstance();
    if (!scene || !hud) return;
    scene->m_GameMode = Mode::Daily;
    if (HideHome) HideHome();
    HideDaily();
    hud->ShowPlayGame();
    int month = 1;
    while (month < 12 && DayOfYear(year_, month + 1, 1) <= CurrentDaily) ++month;
    hud->showDaily({year_, month, CurrentDaily - DayOfYear(year_, month, 1) + 1});

    bool resumed = false;
    if (CurrentDaily == dailySave) {
        resumed = savedOnBoard_;
        if (!resumed && table) {
            const auto saved = scene->getDataGameSave(Mode::Daily);
            resumed = saved && table->LoadDataGame(*saved);
        }
    }
    PlayingDaily = CurrentDaily;
    savedOnBoard_ = false;
    if (resumed) {
        hud->delayHideDaily();
    } else {
        dailySave = -1;
        hud->NewGame();
    }
}

void DailyController::OnChangeClick(bool isLeft) {
    Click();
    if (isLeft) {
        if (monthFirstInstall < CurrentMonth) {
            --CurrentMonth;
            GetMonthDate(CurrentMonth, false);
        } else {
            ShowWarning("You cannot view any additional months at this time.");
        }
    } else {
        if (CurrentMonth < MaxMonth) {
            ++CurrentMonth;
            GetMonthDate(CurrentMonth, false);
        } else {
            ShowWarning("You cannot view a month in the future.");
        }
    }
    ColourArrows();
}

void DailyController::ShowWarning(const std::string& text) {
    BroneText->active = SilverText->active = GoldText->active = false;
    for (plat::UINode* icon : cupIcons_) icon->active = false;
    Warning->active = true;
    Warning->text->text = TwoLines(text);
    warningText_ = text;
    popUpCup->active = true;
}

void DailyController::onButtonCupClick() {
    Click();
    BroneText->active = SilverText->active = GoldText->active = true;
    for (plat::UINode* icon : cupIcons_) icon->active = true;
    Warning->active = false;
    warningText_.clear();
    popUpCup->active = true;
    const auto [n, type, days] = getNumOfGameInMonth(CurrentMonth);
    (void)type;
    const std::string gold = std::to_string(days - n) + " until Gold";
    if (n < kBronzeDays) {
        BroneText->text->text = std::to_string(kBronzeDays - n) + " until Bronze";
        SilverText->text->text = std::to_string(kSilverDays - n) + " until Silver";
        GoldText->text->text = gold;
    } else if (n < kSilverDays) {
        BroneText->text->text = "0 until Brone";
        SilverText->text->text = std::to_string(kSilverDays - n) + " until Silver";
        GoldText->text->text = gold;
    } else {
        BroneText->text->text = "0 until Brone";
        SilverText->text->text = "0 until Silver";
        GoldText->text->text = n >= days ? "0 until Gold" : gold;
    }
}

void DailyController::onButtonOkClick() {
    Click();
    popUpCup->active = false;
}

void DailyController::onButtonCloseCupPopUpInfo() {
    Click();
    PopUpCupInfo->active = false;
}

void DailyController::onButtonTrophyClick() {
    Click();
    if (trophy) trophy->ShowTrophy();
}

void DailyController::onButtonCloseClick() {
    Click();
    HideDaily();
}

void DailyController::onButtonBackClick() {
    if (OnBackNative) {
        OnBackNative();
        return;
    }
    onButtonCloseClick();
}

bool DailyController::IsCupPopupShown() const {
    return IsShowing && popUpCup->active;
}
bool DailyController::IsSummaryShown() const {
    return IsShowing && PopUpCupInfo->active;
}
bool DailyController::IsFlourishShown() const {
    return CupWin->active;
}

}  // namespace app
