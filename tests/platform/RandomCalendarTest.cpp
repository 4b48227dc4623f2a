/*
 * Checks the random ranges and the calendar arithmetic against tables of inputs and expected
 * results. Each table row is run through the same assertions, and the tables lean towards the
 * edges: equal or reversed bounds, leap years, and text that is nearly a date.
 */
#include <gtest/gtest.h>

#include <set>

#include "platform/Calendar.h"
#include "platform/Random.h"

using namespace plat;

namespace {

TEST(RandomTest, RangeStaysWithinItsBounds) {
    Random random;
    random.seed(12345);
    struct Case {
        int min, max;
        int low, high;  // every result lies in low..high, and each of them turns up
    };
    const Case cases[] = {
        {0, 52, 0, 51}, {-3, 2, -3, 1}, {7, 7, 7, 7},  // equal bounds give min
        {5, 2, 2, 5},                                  // reversed bounds give a value between the two
        {1, 2, 1, 1},
    };
    for (const Case& c : cases) {
        // Collects the distinct results: staying in bounds is not enough, the number of different
        // values must equal the width. For -3 and 2 that is 1 - (-3) + 1 = 5. The fixed seed makes
        // the outcome the same in every run.
        std::set<int> seen;
        for (int i = 0; i < 2000; ++i) {
            int r = random.Range(c.min, c.max);
            ASSERT_GE(r, c.low) << c.min << ".." << c.max;
            ASSERT_LE(r, c.high) << c.min << ".." << c.max;
            seen.insert(r);
        }
        EXPECT_EQ(static_cast<int>(seen.size()), c.high - c.low + 1) << c.min << ".." << c.max;
    }
    EXPECT_EQ(random.Range(2.5f, 2.5f), 2.5f);
    for (int i = 0; i < 1000; ++i) {
        float f = random.Range(-1.0f, 1.0f);
        ASSERT_GE(f, -1.0f);
        // Unlike the int version, the float one may return its upper bound.
        ASSERT_LE(f, 1.0f);
    }
}

TEST(RandomTest, TheSameSeedGivesTheSameDeal) {
    Random a, b;
    a.seed(99);
    b.seed(99);
    for (int i = 0; i < 100; ++i) ASSERT_EQ(a.Range(0, 52), b.Range(0, 52));
    Random c, d;  // unseeded: different every time (a collision of 20 draws is all but impossible)
    bool differ = false;
    for (int i = 0; i < 20; ++i) differ |= c.Range(0, 1 << 30) != d.Range(0, 1 << 30);
    EXPECT_TRUE(differ);
}

TEST(CalendarTest, ParseAcceptsOnlyRealDates) {
    struct Case {
        const char* text;
        bool ok;
        Date date;
    };
    // 1900 divides by 100 but not by 400, so it has no 29 February; 2024 has one. A one-digit
    // month and trailing text are refused too.
    const Case cases[] = {
        {"2026-03-15", true, {2026, 3, 15}},
        {"2024-02-29", true, {2024, 2, 29}},
        {"2026-02-29", false, {}},
        {"1900-02-29", false, {}},
        {"2026-13-01", false, {}},
        {"2026-00-10", false, {}},
        {"2026-04-31", false, {}},
        {"2026-3-15", false, {}},
        {"2026-03-15x", false, {}},
        {"20a6-03-15", false, {}},
        {"", false, {}},
        {nullptr, false, {}},
    };
    for (const Case& c : cases) {
        // A start value that no accepted row contains, so a failed parse that wrote to the date
        // would show.
        Date d{1, 1, 1};
        EXPECT_EQ(Calendar::parse(c.text, d), c.ok) << (c.text ? c.text : "null");
        if (c.ok) {
            EXPECT_EQ(d.year, c.date.year);
            EXPECT_EQ(d.month, c.date.month);
            EXPECT_EQ(d.day, c.date.day);
        } else {
            EXPECT_EQ(d.year, 1);  // untouched
        }
    }
}

TEST(CalendarTest, WeekdaysYearDaysAndTheOverride) {
    EXPECT_EQ(Calendar::dayOfWeek({2026, 3, 15}), 0);  // a Sunday
    EXPECT_EQ(Calendar::dayOfWeek({2026, 1, 1}), 4);   // a Thursday
    EXPECT_EQ(Calendar::dayOfWeek({2000, 2, 29}), 2);
    // 31 + 28 + 15 = 74, counting 1 January as day 1.
    EXPECT_EQ(Calendar::dayOfYear({2026, 3, 15}), 74);
    EXPECT_EQ(Calendar::dayOfYear({2024, 12, 31}), 366);
    EXPECT_EQ(Calendar::daysInMonth(2024, 2), 29);
    EXPECT_EQ(Calendar::daysInMonth(2100, 2), 28);
    // A month outside 1 to 12 gives 0 days.
    EXPECT_EQ(Calendar::daysInMonth(2026, 13), 0);
    Calendar calendar;
    calendar.setOverride({2026, 3, 15});
    EXPECT_EQ(calendar.today().day, 15);
    calendar.clearOverride();
    // Without the override the date comes from the real clock, so only a lower limit can be
    // checked.
    EXPECT_GE(calendar.today().year, 2024);
}

}  // namespace
