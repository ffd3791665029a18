/*
 * Tests how the next wake-up time is found from the names of scheduled job files. PlanWakeUp gets
 * the names, the current time and a margin in minutes, and returns either a time or a reason for
 * having none. The start is read from the stamp at the front of each name, so no file or clock is
 * touched. The last test checks the log lines for both outcomes.
 */
#include "rules/power/wake_up.h"

#include <gtest/gtest.h>

namespace orvex {
namespace {

// One planning case; times are kept as text so that the table reads like the job names and the
// log.
struct WakeUpCase {
  const char* what;
  QStringList jobs;
  const char* now;  // yyyy-MM-dd HH:mm:ss
  // Minutes taken off the job's start: 20:10 with 3 gives 20:07. A negative value counts as 0, so
  // -5 leaves 20:10.
  int margin;
  const char* wakeAt;  // dd.MM.yyyy HH:mm, or null for no wake-up
  // Compared only when wakeAt is null, which is why rows with a wake-up can leave it out.
  const char* reason = "";
};

void PrintTo(const WakeUpCase& c, std::ostream* out) { *out << c.what; }

const QString kNews = QStringLiteral("051224_201000~News~News__Night_Edition.job");

class PlanWakeUpTest : public ::testing::TestWithParam<WakeUpCase> {};

// Names without a stamp, such as Backup.job, and jobs that start now or earlier are passed over,
// and the earliest of the rest counts. When the margin has already begun, the time moves to a
// later whole minute: at 20:08:30 the result is 20:11, even though the job is stamped 20:10.
TEST_P(PlanWakeUpTest, WakesTheMarginBeforeTheNextJob) {
  const WakeUpCase& c = GetParam();
  const QDateTime now =
      QDateTime::fromString(QString::fromLatin1(c.now), QStringLiteral("yyyy-MM-dd HH:mm:ss"));
  // Stops at a mistyped time in the table, which would otherwise reach the planner as an invalid
  // date.
  ASSERT_TRUE(now.isValid());
  const WakeUpPlan plan = PlanWakeUp(c.jobs, now, c.margin);
  if (c.wakeAt == nullptr) {
    EXPECT_FALSE(plan.wakeAt.has_value());
    EXPECT_EQ(plan.noWakeUpReason, QLatin1String(c.reason));
    // Leaves before the checks below, which read the optional's value.
    return;
  }
  ASSERT_TRUE(plan.wakeAt.has_value()) << plan.noWakeUpReason.toStdString();
  // The table gives no seconds, so adding :00 also checks that the wake-up falls on a whole
  // minute.
  EXPECT_EQ(plan.wakeAt->toString(QStringLiteral("dd.MM.yyyy HH:mm:ss")),
            QLatin1String(c.wakeAt) + QLatin1String(":00"));
  EXPECT_TRUE(plan.noWakeUpReason.isEmpty());
}

// The News favourite starts at 20:15; made with 5 minutes before, its job is stamped 20:10.
INSTANTIATE_TEST_SUITE_P(
    Cases, PlanWakeUpTest,
    ::testing::Values(
        WakeUpCase{"ExtraMinutesAndMargin", {kNews}, "2005-12-24 19:00:00", 3, "24.12.2005 20:07"},
        WakeUpCase{"NoMargin", {kNews}, "2005-12-24 19:00:00", 0, "24.12.2005 20:10"},
        WakeUpCase{
            "NegativeMarginCountsAsNone", {kNews}, "2005-12-24 19:00:00", -5, "24.12.2005 20:10"},
        WakeUpCase{"MarginIntoThePreviousDay",
                   {QStringLiteral("051225_000500~News~Early.job")},
                   "2005-12-24 19:00:00",
                   10,
                   "24.12.2005 23:55"},
        WakeUpCase{
            "TheEarliestOfSeveral",
            {QStringLiteral("051225_083000~Sport~Match.job"), kNews, QStringLiteral("Backup.job")},
            "2005-12-24 19:00:00",
            3,
            "24.12.2005 20:07"},
        // The margin has begun: as soon as the alarm can ring after the shutdown.
        WakeUpCase{"StartWithinTheMargin", {kNews}, "2005-12-24 20:05:00", 3, "24.12.2005 20:07"},
        WakeUpCase{"StartWithinTheMarginOnTheNextWholeMinute",
                   {kNews},
                   "2005-12-24 20:08:30",
                   3,
                   "24.12.2005 20:11"},
        WakeUpCase{"PastJobsAreSkipped",
                   {QStringLiteral("051224_180000~News~Earlier.job"),
                    QStringLiteral("051225_083000~Sport~Match.job")},
                   "2005-12-24 19:00:00",
                   3,
                   "25.12.2005 08:27"},
        WakeUpCase{"AJobOfThisVeryMinuteHasStarted",
                   {kNews},
                   "2005-12-24 20:10:00",
                   3,
                   nullptr,
                   "no recording is scheduled"},
        WakeUpCase{"OnlyPastJobs",
                   {QStringLiteral("051224_180000~News~Earlier.job")},
                   "2005-12-24 19:00:00",
                   3,
                   nullptr,
                   "no recording is scheduled"},
        WakeUpCase{"None", {}, "2005-12-24 19:00:00", 3, nullptr, "no recording is scheduled"},
        WakeUpCase{"WithinAYear",
                   {QStringLiteral("061224_185000~News~Next_Year.job")},
                   "2005-12-24 19:00:00",
                   3,
                   "24.12.2006 18:47"},
        WakeUpCase{"MoreThanAYearAway",
                   {QStringLiteral("061225_201000~News~Next_Year.job")},
                   "2005-12-24 19:00:00",
                   3,
                   nullptr,
                   "the next recording is more than a year away"}));

TEST(WakeUpLogLineTest, NamesTheTimeOrTheReason) {
  // Single-digit day, hour and minute show that the line pads them with zeros.
  EXPECT_EQ(WakeUpSetLogLine(QDateTime(QDate(2005, 12, 4), QTime(7, 5))),
            QStringLiteral("Wake-up set for 04.12.2005 07:05"));
  EXPECT_EQ(NoWakeUpLogLine(QStringLiteral("no recording is scheduled")),
            QStringLiteral("No wake-up: no recording is scheduled"));
}

}  // namespace
}  // namespace orvex
