#pragma once

namespace plat {

struct Date {
    int year = 2026, month = 1, day = 1;  // month 1..12, day 1..31
};

// The local calendar date; the driver's --today and tests override it.
class Calendar {
public:
    Date today() const;
    void setOverride(Date date) {
        override_ = date;
        overridden_ = true;
    }
    void clearOverride() { overridden_ = false; }
    static bool isLeapYear(int year);
    static int daysInMonth(int year, int month);
    static int dayOfWeek(Date date);                 // 0 = Sunday .. 6 = Saturday
    static int dayOfYear(Date date);                 // 1..366
    static bool parse(const char* text, Date& out);  // "YYYY-MM-DD", validated

private:
    Date override_;
    bool overridden_ = false;
};

}  // namespace plat
