#pragma once

#include <QString>
#include <QTime>
#include <limits>
#include <optional>

namespace orvex {

// The texts of an hour, a minute and a second field.
struct ClockFields {
  QString hour;
  QString minute;
  QString second;
};

// The whole minutes nearest to a number of seconds, as an integer spinner takes them: 2690 s
// gives 45; half a minute rounds away from zero.
constexpr int MinutesOfSeconds(int seconds) {
  return seconds >= 0 ? static_cast<int>((seconds + 30LL) / 60)
                      : -static_cast<int>((30LL - seconds) / 60);
}

// The top of every minutes spinner (durations and extra minutes): the minutes of the largest
// number a seconds field or a key can hold, so that no stored value shows as another one.
inline constexpr int kMaxMinutesSpinner = MinutesOfSeconds(std::numeric_limits<int>::max());

// "" becomes "00", one character gets a leading "0"; anything longer stays as it is.
QString PadTwoDigits(const QString& text);

// The spinners of the time fields reach one step past their valid values on either side; those
// sentinels turn into the value at the other end, so stepping wraps around.
int WrapSpinner(int value, int minimum, int maximum);

// The wrapping spinners' ranges run one past the field's valid values on both sides, so that a
// step past either end is seen and wrapped round.
struct SpinnerRange {
  int minimum;
  int maximum;
};
inline constexpr SpinnerRange kHourSpinner{-1, 24};
inline constexpr SpinnerRange kMinuteSpinner{-1, 60};
inline constexpr SpinnerRange kDaySpinner{0, 32};
inline constexpr SpinnerRange kMonthSpinner{0, 13};
inline constexpr SpinnerRange kYearSpinner{-1, 100};

// The time of day the three fields name, or nothing when one is no number or out of range.
std::optional<QTime> TimeOfDay(const ClockFields& fields);

// Seconds from start to the next time the clock shows stop: later the same day, or else the next
// day. Equal times give 0, not a whole day.
int SecondsUntilNext(QTime start, QTime stop);

// The duration in seconds from the start fields to the stop fields; nothing unless both are
// valid times.
std::optional<int> DurationFromStop(const ClockFields& start, const ClockFields& stop);

// The clock time the duration text (its integer value in seconds) ends at, counted from the start
// fields; only the time of day counts, so a recording across midnight ends at an earlier hour.
// Nothing when the start fields are no valid time.
std::optional<QTime> StopFromDuration(const ClockFields& start, const QString& durationText);

}  // namespace orvex
