/*
 * Checks the texts a scheduled job's systemd timer is built from: the unit name must follow from
 * the job file name alone, and the timer text must match character for character.
 */
#include "systemd_timer.h"

#include <gtest/gtest.h>

#include <QRegularExpression>

namespace orvex::jt {
namespace {

// Holds characters with a meaning to a shell or to systemd, such as $, %h, a backtick and quotes;
// none of them may reach the unit name.
const QString kJobName =
    QStringLiteral("051224_201000~Die (Sendung)~It's_$HOME_%h_`id`_\"q\";x.job");

TEST(UnitNameForJobTest, IsStableSafeAndDistinct) {
  const QString name = UnitNameForJob(kJobName);
  EXPECT_TRUE(QRegularExpression(QStringLiteral("^orvex-job-[0-9a-f]{32}$")).match(name).hasMatch())
      << name.toStdString();
  EXPECT_EQ(name, UnitNameForJob(kJobName));
  EXPECT_NE(name, UnitNameForJob(kJobName + u'x'));
}

TEST(TimerUnitTextTest, AsksForTheWakeUpOnlyWhenTold) {
  // %1 takes the whole wake-up line, newline included, so no blank line is left without it.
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
