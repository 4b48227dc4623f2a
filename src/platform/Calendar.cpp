#include "platform/Calendar.h"

#include <cctype>
#include <cstring>
#include <ctime>
#include <initializer_list>

namespace plat {

Date Calendar::today() const {
    if (overridden_) return override_;
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    return {local.tm_year + 1900, local.tm_mon + 1, local.tm_mday};
}

bool Calendar::isLeapYear(int year) {
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

int Calendar::daysInMonth(int year, int month) {
    static constexpr int kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (month < 1 || month > 12) return 0;
    return month == 2 && isLeapYear(year) ? 29 : kDays[month - 1];
}

int Calendar::dayOfWeek(Date date) {
    // Sakamoto's method for the Gregorian calendar.
    static constexpr int kOffsets[12] = {0, 3, 2, 5, 0, 3, 5, 1, 4, 6, 2, 4};
    int y = date.month < 3 ? date.year - 1 : date.year;
    int m = date.month >= 1 && date.month <= 12 ? date.month : 1;
    return (y + y / 4 - y / 100 + y / 400 + kOffsets[m - 1] + date.day) % 7;
}

int Calendar::dayOfYear(Date date) {
    int day = date.day;
    for (int m = 1; m < date.month && m <= 12; ++m) day += daysInMonth(date.year, m);
    return day;
}

bool Calendar::parse(const char* text, Date& out) {
    if (!text || std::strlen(text) != 10 || text[4] != '-' || text[7] != '-') return false;
    for (int i : {0, 1, 2, 3, 5, 6, 8, 9})
        if (!std::isdigit(static_cast<unsigned char>(text[i]))) return false;
    auto number = [text](int from, int length) {
        int n = 0;
        for (int i = from; i < from + length; ++i) n = n * 10 + (text[i] - '0');
        return n;
    };
    Date d{number(0, 4), number(5, 2), number(8, 2)};
    if (d.year < 1 || d.month < 1 || d.month > 12 || d.day < 1 || d.day > daysInMonth(d.year, d.month))
        return false;
    out = d;
    return true;
}

}  // namespace plat
