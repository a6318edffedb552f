/*
 * Checks both directions between clock text and a TDateTime, where one day is 1.0 and the time is
 * its fraction. TimeToStr is given odd values and must still produce a time of day; StrToTime must
 * accept loosely spaced times and raise EConvertError for the rest.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "platform/system/SysUtils.h"
#include "platform/system/TimeText.h"

namespace {

constexpr double Second = 1.0 / 86400;

// Adds up whole milliseconds, which a double holds exactly, and rounds only in the one division.
// 12:00:00 gives 43200000 / 86400000 = 0.5.
TDateTime Hms(int h, int m, int s) {
    return (h * 3600000.0 + m * 60000.0 + s * 1000.0) / 86400000.0;
}

} // namespace

// 59.4996 s rounds to 59500 ms and shows 59 seconds; 59.9996 s rounds to 60000 ms and shows a full
// minute. Just before midnight the same rounding wraps to 00:00:00. NaN and infinity give
// midnight, and so does 1e305, which is finite but overflows once turned into milliseconds.
TEST(TimeToStr, FormatsRoundsAndWrapsAroundTheDay) {
    const struct {
        TDateTime value;
        const char* text;
    } cases[] = {
        {0.0, "00:00:00"},
        {30 * Second, "00:00:30"},
        {Hms(12, 34, 56), "12:34:56"},
        {Hms(23, 59, 59), "23:59:59"},
        // The milliseconds are dropped after rounding to the nearest millisecond.
        {59.4996 * Second, "00:00:59"},
        {59.9996 * Second, "00:01:00"},
        {86399.9996 * Second, "00:00:00"},
        // Whole days are left out, negative values count back from midnight.
        {1.0, "00:00:00"},
        {1.0 + 5 * Second, "00:00:05"},
        {1000.25, "06:00:00"},
        {-Second, "23:59:59"},
        {-1.5, "12:00:00"},
        {-0.0004 * Second, "00:00:00"},
        {std::numeric_limits<double>::quiet_NaN(), "00:00:00"},
        {std::numeric_limits<double>::infinity(), "00:00:00"},
        {1e305, "00:00:00"},
        {-std::numeric_limits<double>::max(), "00:00:00"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(TimeToStr(c.value), QString(c.text)) << "value " << c.value;
}

// Missing minutes and seconds count as 0, and leading zeros don't matter, however many. The values
// are compared exactly, with no tolerance.
TEST(StrToTime, ReadsHoursMinutesSecondsWithSpaces) {
    const struct {
        const char* text;
        TDateTime value;
    } cases[] = {
        {"00:00:30", Hms(0, 0, 30)},
        {"0:0:30", Hms(0, 0, 30)},
        {" 00 : 00 : 30 ", Hms(0, 0, 30)},
        {"12", Hms(12, 0, 0)},
        {"12:30", Hms(12, 30, 0)},
        {"  7  ", Hms(7, 0, 0)},
        {"23:59:59", Hms(23, 59, 59)},
        {"007:08", Hms(7, 8, 0)},
        {"0000000000000000000000000000001:02:03", Hms(1, 2, 3)},
    };
    for (const auto& c : cases)
        EXPECT_EQ(StrToTime(QString::fromUtf8(c.text)), c.value) << c.text;
    EXPECT_EQ(TimeToStr(StrToTime("00:00:30")), "00:00:30");
}

// Only the space is skipped, not a tab or a line end. Numbers too long for an integer must be
// refused rather than wrap into range, and full-width digits don't count as digits.
TEST(StrToTime, RejectsOtherTextsWithTheTextInTheMessage) {
    const char* cases[] = {
        "25:00:00",
        "24",
        "12:60",
        "12:00:60",
        "",
        "   ",
        "1:2:3:4",
        "a",
        "12:30x",
        "12:30 x",
        "12:",
        "12::30",
        ":30",
        "1 2",
        "-1:00",
        "+1",
        "1.5",
        "12h30",
        "\t12",
        "12:30\n",
        "99999999999999999999999999:00",
        "1:99999999999999999999",
        "１２:00",
    };
    for (const char* text : cases) {
        const QString s = QString::fromUtf8(text);
        try {
            StrToTime(s);
            // Records the failure without leaving the test, so the remaining texts are still
            // tried.
            ADD_FAILURE() << "accepted '" << text << "'";
        } catch (const EConvertError& e) {
            // The text is quoted as it was given, its spaces and line ends included.
            EXPECT_EQ(e.Message(), "'" + s + "' n'est pas une heure correcte");
        }
    }
}
