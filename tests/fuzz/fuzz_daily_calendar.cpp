// The Daily calendar "Calendar" with its year keys "KEY_CURRENT_YEAR" and "FirstInstall", read
// when the game starts on a given day: any stored text, any year (as an int or as text), any first
// month. The calendar then holds one sound entry per day of today's year, counts and cups stay in
// range, the screen opens and pages, and a calendar accepted as stored is written back unchanged.
// The calendar is read by the Daily screen's own reader, as at a start, on the game built once.
#include <cstddef>
#include <cstdint>
#include <string>

#include "FuzzApp.h"
#include "FuzzInput.h"
#include "app/DailyController.h"
#include "app/TrophyController.h"

namespace {

using Daily = app::DailyController;

void StoreYearKey(fuzz::Input& in, plat::PrefStore& prefs, const char* key) {
    switch (in.Byte() % 4) {
        case 0:
            prefs.DeleteKey(key);
            break;
        case 1:
            prefs.SetInt(key, in.Int());
            break;
        case 2:
            prefs.SetInt(key, 2020 + in.Byte() % 10);
            break;
        default:
            prefs.SetString(key, in.Text());
            break;
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::App& app = fuzz::TheApp();
    auto& prefs = app.tp.platform.prefs;
    fuzz::Input in(data, size);
    // Today: a day of 2024 (leap) to 2027, and the keys as another start may have left them.
    const plat::Date today{2024 + in.Byte() % 4, 1 + in.Byte() % 12, 1 + in.Byte() % 28};
    app.tp.platform.calendar.setOverride(today);
    StoreYearKey(in, prefs, Daily::KEY_CURRENT_YEAR);
    StoreYearKey(in, prefs, Daily::KEY_FIRSTINSTALL);
    std::string calendar;
    while (!in.empty()) calendar += static_cast<char>(in.Byte());
    if (calendar != "-")
        prefs.SetString(Daily::KEY_CALENDAR, calendar);
    else
        prefs.DeleteKey(Daily::KEY_CALENDAR);
    const bool sameYear = prefs.GetInt(Daily::KEY_CURRENT_YEAR, 0) == today.year;

    // Read as the game reads it when it starts on that day.
    Daily& daily = *Daily::instance;
    daily.ReadCalendar();
    daily.Start();
    const int days = plat::Calendar::isLeapYear(today.year) ? 366 : 365;
    if (daily.totalDay != days || static_cast<int>(daily.mData.size()) != days)
        fuzz::Fail("the calendar does not hold one entry per day of the year");
    for (const std::string& entry : daily.mData)
        if (!Daily::ParseEntry(entry)) fuzz::Fail("a damaged day entry stays in the calendar: " + entry);
    const int first = daily.getFirstInstall();
    if (first < 1 || first > 12) fuzz::Fail("the first month is " + std::to_string(first));
    const int solved = daily.totalGameComplete;  // as the start counted it
    if (solved < 0 || solved > days)
        fuzz::Fail("the calendar counts " + std::to_string(solved) + " solved days");
    for (int month = 1; month <= 12; ++month) {
        const auto [n, cup, length] = daily.getNumOfGameInMonth(month);
        if (n < 0 || n > length || cup < Daily::None || cup > Daily::Gold || length < 28 || length > 31)
            fuzz::Fail("month " + std::to_string(month) + " counts out of range");
    }
    // A calendar of this year that read whole is the one stored back.
    std::string joined;
    for (std::size_t i = 0; i < daily.mData.size(); ++i) joined += (i ? "*" : "") + daily.mData[i];
    if (sameYear && joined == calendar && prefs.GetString(Daily::KEY_CALENDAR) != calendar)
        fuzz::Fail("a sound calendar was rewritten");

    // The screen opens, pages both ways, and the trophies read the same calendar.
    daily.ShowDaily(false);
    daily.OnChangeClick(true);
    daily.OnChangeClick(false);
    daily.onButtonCupClick();
    daily.onButtonOkClick();
    daily.onButtonTrophyClick();
    app.Frame();
    daily.HideDaily();
    return 0;
}
