/*
 * Pins down the conversions behind the hour, minute, second, date and duration fields. Text fields
 * go in as strings: a clock text that is no valid number gives an empty optional, while a duration
 * text that is no number counts as zero. Spinner values are plain numbers that wrap at their ends.
 * DurationFromStop and StopFromDuration work in opposite directions, and both pass over midnight.
 */
#include "rules/recording/time_fields.h"

#include <gtest/gtest.h>

#include <limits>
#include <optional>

namespace orvex {
namespace {

// Zeros are put in front until the text has two characters. The characters themselves are not
// checked, so "x" becomes "0x" and an empty text becomes "00".
TEST(PadTwoDigits, PadsOnlyShortTexts) {
  const struct {
    const char* text;
    const char* padded;
  } kCases[] = {{"", "00"}, {"5", "05"}, {"x", "0x"}, {"05", "05"}, {"123", "123"}, {"ab", "ab"}};
  for (const auto& c : kCases) {
    EXPECT_EQ(PadTwoDigits(QString::fromLatin1(c.text)), QString::fromLatin1(c.padded)) << c.text;
  }
}

// Each field's valid values; its spinner's range runs one past them on both sides.
struct FieldValues {
  const char* field;
  SpinnerRange spinner;
  int lowest;
  int highest;
};
constexpr FieldValues kFields[] = {
    {"hour", kHourSpinner, 0, 23},   {"minute", kMinuteSpinner, 0, 59}, {"day", kDaySpinner, 1, 31},
    {"month", kMonthSpinner, 1, 12}, {"year", kYearSpinner, 0, 99},
};

// Halves round away from zero on both sides: 2670 seconds are 44.5 minutes and give 45, and -90
// seconds are -1.5 minutes and give -2. The two int limits show that the rounding must not
// overflow.
TEST(MinutesOfSeconds, RoundsToTheNearestMinute) {
  const struct {
    int seconds;
    int minutes;
  } cases[] = {
      {0, 0},
      {29, 0},
      {30, 1},
      {2690, 45},
      {2670, 45},
      {2669, 44},
      {5370, 90},
      {5400, 90},
      {5429, 90},
      {5430, 91},
      {600000, 10000},
      {-29, 0},
      {-30, -1},
      {-90, -2},
      {std::numeric_limits<int>::max(), 35791394},
      {std::numeric_limits<int>::min(), -35791394},
  };
  for (const auto& c : cases) EXPECT_EQ(MinutesOfSeconds(c.seconds), c.minutes) << c.seconds;
}

// The largest int is a little over 35791394 minutes and so rounds down. Had it rounded up, turning
// the spinner's top back into seconds would exceed an int.
TEST(MinutesOfSeconds, TheSpinnerTopHoldsTheMinutesOfEverySecondsValue) {
  EXPECT_EQ(kMaxMinutesSpinner, MinutesOfSeconds(std::numeric_limits<int>::max()));
  // Its seconds still fit the seconds fields' numbers.
  EXPECT_LE(60LL * kMaxMinutesSpinner, std::numeric_limits<int>::max());
}

TEST(WrapSpinner, SteppingPastEitherEndComesBackAtTheOther) {
  for (const FieldValues& f : kFields) {
    // The extra value at each end is what makes wrapping possible: a spinner that stopped at 23
    // could never report the step to 24 that has to become 0.
    const auto [minimum, maximum] = f.spinner;
    EXPECT_EQ(minimum, f.lowest - 1) << f.field;
    EXPECT_EQ(maximum, f.highest + 1) << f.field;
    EXPECT_EQ(WrapSpinner(f.highest + 1, minimum, maximum), f.lowest) << f.field;
    EXPECT_EQ(WrapSpinner(f.lowest - 1, minimum, maximum), f.highest) << f.field;
    for (int value = f.lowest; value <= f.highest; ++value) {
      EXPECT_EQ(WrapSpinner(value, minimum, maximum), value) << f.field << " " << value;
    }
  }
}

TEST(WrapSpinner, HourRunsThroughMidnightBothWays) {
  int hour = 22;
  std::vector<int> up;
  for (int step = 0; step < 3; ++step)
    up.push_back(hour = WrapSpinner(hour + 1, kHourSpinner.minimum, kHourSpinner.maximum));
  EXPECT_EQ(up, (std::vector<int>{23, 0, 1}));
  std::vector<int> down;
  // Goes on from the hour 1 that the upward loop left behind, so two steps down give 0 and then
  // 23.
  for (int step = 0; step < 2; ++step)
    down.push_back(hour = WrapSpinner(hour - 1, kHourSpinner.minimum, kHourSpinner.maximum));
  EXPECT_EQ(down, (std::vector<int>{0, 23}));
}

ClockFields At(const char* hour, const char* minute, const char* second = "00") {
  return {QString::fromLatin1(hour), QString::fromLatin1(minute), QString::fromLatin1(second)};
}

// Blanks around a number are accepted, but signs, decimal points and trailing letters are not,
// even where a number could be read from the front, as in "1a".
TEST(TimeOfDay, AcceptsOnlyNumbersOfTheClock) {
  EXPECT_EQ(TimeOfDay(At("5", "7", "9")), QTime(5, 7, 9));
  EXPECT_EQ(TimeOfDay(At("23", "59", "59")), QTime(23, 59, 59));
  EXPECT_EQ(TimeOfDay(At(" 08", "00 ")), QTime(8, 0));
  for (const ClockFields& invalid :
       {At("24", "00"), At("12", "75"), At("12", "00", "60"), At("", "00"), At("ab", "00"),
        At("1a", "00"), At("-1", "00"), At("+1", "00"), At("1.5", "00")}) {
    EXPECT_EQ(TimeOfDay(invalid), std::nullopt)
        << invalid.hour.toStdString() << ":" << invalid.minute.toStdString() << ":"
        << invalid.second.toStdString();
  }
}

// A stop earlier than the start belongs to the next day: 20:15 to 20:14 is 86400 - 60 = 86340
// seconds. Equal times give 0, not a full day.
TEST(DurationFromStop, SecondsToTheNextTimeTheClockShowsTheStop) {
  const struct {
    ClockFields start;
    ClockFields stop;
    std::optional<int> seconds;
  } kCases[] = {
      {At("23", "30"), At("00", "15"), 2700},
      {At("20", "15"), At("20", "15"), 0},
      {At("20", "15"), At("22", "00", "30"), 6330},
      {At("20", "15"), At("20", "14"), 86340},
      {At("00", "00"), At("23", "59", "59"), 86399},
      {At("20", "15"), At("20", "75"), std::nullopt},
      {At("", "15"), At("21", "00"), std::nullopt},
      {At("20", "15"), At("21", "00", "x"), std::nullopt},
  };
  for (const auto& c : kCases) {
    EXPECT_EQ(DurationFromStop(c.start, c.stop), c.seconds)
        << c.start.hour.toStdString() << ":" << c.start.minute.toStdString() << " -> "
        << c.stop.hour.toStdString() << ":" << c.stop.minute.toStdString() << ":"
        << c.stop.second.toStdString();
  }
}

// Only the number at the front of the duration counts, so "90 s" adds 90 seconds. The result stays
// within one day in both directions: 00:10 less 900 seconds is 23:55, and 172800 seconds, two
// whole days, lead back to the start. An invalid start gives no stop at all.
TEST(StopFromDuration, TimeOfDayAfterTheDuration) {
  const struct {
    ClockFields start;
    const char* duration;
    std::optional<QTime> stop;
  } kCases[] = {
      {At("22", "00"), "9000", QTime(0, 30)},      {At("20", "15"), "3600", QTime(21, 15)},
      {At("20", "15"), "61", QTime(20, 16, 1)},    {At("20", "15"), "0", QTime(20, 15)},
      {At("20", "15"), "", QTime(20, 15)},         {At("20", "15"), "abc", QTime(20, 15)},
      {At("20", "15"), "90 s", QTime(20, 16, 30)}, {At("00", "10"), "-900", QTime(23, 55)},
      {At("20", "15"), "172800", QTime(20, 15)},   {At("25", "15"), "60", std::nullopt},
      {At("20", ""), "60", std::nullopt},
  };
  for (const auto& c : kCases) {
    EXPECT_EQ(StopFromDuration(c.start, QString::fromLatin1(c.duration)), c.stop)
        << c.start.hour.toStdString() << ":" << c.start.minute.toStdString() << " + " << c.duration;
  }
}

}  // namespace
}  // namespace orvex
