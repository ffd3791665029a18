#include "systemd_timer.h"

#include <gtest/gtest.h>

namespace orvex::jt {
namespace {

TEST(TimerUnitTextTest, AsksForTheWakeUpOnlyWhenTold) {
  const QString common =
      "[Unit]\n"
      "Description=Orvex Start scheduled job\n"
      "\n"
      "[Timer]\n"
      "OnCalendar=2005-12-24 20:10:00\n"
      "AccuracySec=1s\n"
      "Persistent=false\n"
      "%1"
      "Unit=orvex-job-x.service\n"
      "\n"
      "[Install]\n"
      "WantedBy=timers.target\n";
  const QDate date(2005, 12, 24);
  const QTime time(20, 10);
  EXPECT_EQ(TimerUnitText(date, time, QStringLiteral("orvex-job-x.service"), true),
            common.arg(QStringLiteral("WakeSystem=true\n")));
  EXPECT_EQ(TimerUnitText(date, time, QStringLiteral("orvex-job-x.service"), false),
            common.arg(QString()));
}

}  // namespace
}  // namespace orvex::jt
