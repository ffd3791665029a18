#include "core/time_text.h"

#include <gtest/gtest.h>

#include <QTimeZone>

namespace orvex {
namespace {

TEST(TimeText, WritesWhatTheLocalesFormatterWrites) {
  // Steps coprime to 60 reach every digit of each place.
  for (int second = 0; second < 24 * 60 * 60; second += 37) {
    const QTime time = QTime(0, 0).addSecs(second);
    ASSERT_EQ(TimeText(time).toStdString(),
              time.toString(QStringLiteral("HH:mm:ss")).toStdString());
  }
  EXPECT_EQ(TimeText(QTime(23, 59, 59)), QStringLiteral("23:59:59"));
  EXPECT_EQ(TimeText(QTime()), QString());
  EXPECT_EQ(TimeText(1, 2, 5), QStringLiteral("01:02:05"));
}

// The date's digits are kept between calls: each step must still give what a fresh formatting
// gives, whichever way the clock moved since the one before.
TEST(MinuteStamp, FollowsTheDateWhicheverWayTheClockMoves) {
  const auto local = [](int year, int month, int day, int hour, int minute) {
    return QDateTime(QDate(year, month, day), QTime(hour, minute, 30));
  };
  const QTimeZone berlin("Europe/Berlin");
  struct Step {
    const char* what;
    QDateTime when;
  };
  std::vector<Step> steps = {
      {"an evening", local(2005, 12, 24, 23, 58)},
      {"a minute later", local(2005, 12, 24, 23, 59)},
      {"midnight", local(2005, 12, 25, 0, 0)},
      {"a jump of a whole day to the same time", local(2005, 12, 26, 0, 0)},
      {"a jump back over midnight", local(2005, 12, 25, 23, 59)},
      {"a new year", local(2006, 1, 1, 0, 1)},
      {"the same day of another month", local(2006, 2, 1, 0, 1)},
  };
  if (berlin.isValid()) {
    // Summer time ends: 02:59 summer time is followed by 02:00 winter time of the same date.
    const QDateTime summer(QDate(2005, 10, 30), QTime(2, 59, 30), berlin);
    steps.push_back({"the last minute of summer time", summer});
    steps.push_back({"the first of winter time", summer.addSecs(60)});
    steps.push_back({"the day after in that zone", summer.addDays(1)});
  }
  MinuteStamp stamp;
  for (const Step& step : steps) {
    EXPECT_EQ(stamp.Of(step.when).toStdString(),
              step.when.toString(QStringLiteral("yyyyMMddHHmm")).toStdString())
        << step.what;
  }
  EXPECT_EQ(stamp.Of(QDateTime()), QString());
}

}  // namespace
}  // namespace orvex
