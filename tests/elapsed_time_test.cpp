/*
 * Checks the play clock, which holds days as a long double and grows by one second per tick, and
 * the status line made from it. The time is built up tick by tick, then split into whole days and
 * a time of day. Damaged values, such as infinity or NaN, must still give a text of the usual
 * form.
 */
#include "core/game/elapsed_time.h"

#include <limits>

#include <gtest/gtest.h>

namespace acesup {
namespace {

// Adds the ticks one at a time instead of dividing once, so the rounding errors pile up as they do
// on a running clock.
long double afterTicks(long ticks)
{
    long double elapsed = 0;
    for (long i = 0; i < ticks; ++i)
        addTick(elapsed);
    return elapsed;
}

// The text follows from the counts: cards left are 48 less the discards, and draws left are the
// stock divided by 4, rounded down. With 13 discards and 7 in stock that is 35 and 1.
struct StatusCase {
    const char* name;
    long ticks;
    int discards;
    int stock;
    const char* separator;
    const char* text;
};

class StatusLineTest : public testing::TestWithParam<StatusCase> {};

TEST_P(StatusLineTest, ShowsCountsAndDuration)
{
    const StatusCase& c = GetParam();
    EXPECT_EQ(FormatStatusLine(DefaultStatusFormat, c.discards, c.stock, afterTicks(c.ticks), c.separator),
              c.text);
}

// The multi-byte texts are split before the digits because a hex escape takes in every hex digit
// that follows it.
INSTANTIATE_TEST_SUITE_P(
    Clock, StatusLineTest,
    testing::Values(
        StatusCase{"OneSecondAfterTheDeal", 1, 0, 48, ":", "Cards Left:48 Draws Left:12 Duration:0 days, 00:00:01"},
        StatusCase{"OneHourOneMinuteOneSecond", 3661, 0, 48, ":",
                   "Cards Left:48 Draws Left:12 Duration:0 days, 01:01:01"},
        StatusCase{"TwentyFiveHours", 25 * 3600, 0, 48, ":", "Cards Left:48 Draws Left:12 Duration:1 days, 01:00:00"},
        StatusCase{"PointAsTimeSeparator", 3661, 0, 48, ".", "Cards Left:48 Draws Left:12 Duration:0 days, 01.01.01"},
        StatusCase{"ShortStockHasOneDrawLeft", 0, 13, 7, ":", "Cards Left:35 Draws Left:1 Duration:0 days, 00:00:00"},
        StatusCase{"EmptyStock", 59, 48, 0, ":", "Cards Left:0 Draws Left:0 Duration:0 days, 00:00:59"},
        StatusCase{"MultiByteSeparator", 61, 0, 48, "\xE2\x88\xB6",
                   "Cards Left:48 Draws Left:12 Duration:0 days, 00\xE2\x88\xB6" "01\xE2\x88\xB6" "01"}),
    [](const testing::TestParamInfo<StatusCase>& info) { return std::string(info.param.name); });

TEST(ElapsedTime, OneTickIsTheDoubleNearestOneSecond)
{
    // The expected quotient is worked out in double and only then widened; 1.0L / 86400 may differ
    // in the last bits.
    long double elapsed = 0;
    addTick(elapsed);
    EXPECT_EQ(elapsed, static_cast<long double>(1.0 / 86400.0));
}

TEST(ElapsedTime, GoesOnFromALoadedTime)
{
    long double saved = afterTicks(300);
    EXPECT_EQ(timeOfDayText(saved, ":"), "00:05:00");
    addTick(saved);
    EXPECT_EQ(timeOfDayText(saved, ":"), "00:05:01");
}

TEST(ElapsedTime, HugeOrBrokenTimesStillFormat)
{
    // Days are cut toward zero, so -2.5 gives -2, and values too large for int64_t stop at its
    // maximum.
    EXPECT_EQ(wholeDays(1e30L), std::numeric_limits<int64_t>::max());
    EXPECT_EQ(wholeDays(std::numeric_limits<long double>::infinity()), std::numeric_limits<int64_t>::max());
    EXPECT_EQ(wholeDays(std::numeric_limits<long double>::quiet_NaN()), 0);
    EXPECT_EQ(wholeDays(-2.5L), -2);
    EXPECT_EQ(timeOfDayText(std::numeric_limits<long double>::infinity(), ":"), "00:00:00");
    EXPECT_EQ(timeOfDayText(std::numeric_limits<long double>::max(), ":"), "00:00:00");
    // Only the length is checked here: eight characters, as in 00:00:00.
    EXPECT_EQ(timeOfDayText(1e300L, ":").size(), 8u);
}

TEST(FormatStatusLine, FillsAnyTemplate)
{
    const long double elapsed = afterTicks(2 * 86400 + 2 * 3600 + 3);
    // Values are taken in a fixed order, whether the directive is %s or %d: cards left 48 - 4 =
    // 44, draws 8 / 4 = 2, days 2, then the time. A doubled percent sign gives one, and an unknown
    // directive stays as written.
    EXPECT_EQ(FormatStatusLine("%s|%d|%d|%d %% %x", 4, 8, elapsed, ":"), "44|2|2|02:00:03 % %x");
    // After the four values are used up, further directives stay as they are, and so does a lone
    // percent sign at the end.
    EXPECT_EQ(FormatStatusLine("%d %d %d %s %d %s %", 0, 48, 0, ":"), "48 12 0 00:00:00 %d %s %");
    EXPECT_EQ(FormatStatusLine("no directives", 0, 48, 0, ":"), "no directives");
}

}  // namespace
}  // namespace acesup
