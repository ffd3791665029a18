/*
 * Checks how HelperWakeAlarm turns a time into a systemctl call and a failed call into a text for
 * the user. The alarm runs a shell script that the fixture writes to a temporary folder. The
 * script appends its arguments to a calls file and then plays one canned answer, so a test can
 * look at both the request and the failure text.
 */
#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include "platform/linux/helper_wake_alarm.h"

namespace orvex::platform {
namespace {

// A stand-in systemctl: it keeps its arguments and answers as the script's tail says.
class HelperWakeAlarmTest : public ::testing::Test {
 protected:
  QString StandIn(const QByteArray& answer) {
    const QString path = temp.filePath(QStringLiteral("systemctl"));
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    // The arguments land on one line, joined by blanks, and >> keeps the lines of earlier calls,
    // so Calls() gives one entry per start, in order.
    file.write("#!/bin/sh\necho \"$*\" >> '" + temp.filePath(QStringLiteral("calls")).toUtf8() +
               "'\n" + answer);
    file.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    return path;
  }
  QStringList Calls() const {
    QFile file(temp.filePath(QStringLiteral("calls")));
    if (!file.open(QIODevice::ReadOnly)) return {};
    return QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
  }

  QTemporaryDir temp;
};

TEST_F(HelperWakeAlarmTest, StartsTheHelpersUnitForTheTimeOrForClearing) {
  HelperWakeAlarm alarm(StandIn("exit 0\n"));
  QString failure;
  // 2005-12-24 20:07 UTC.
  EXPECT_TRUE(alarm.Set(QDateTime(QDate(2005, 12, 24), QTime(20, 7), Qt::UTC), &failure));
  EXPECT_TRUE(alarm.Clear(&failure));
  EXPECT_TRUE(failure.isEmpty());
  // The instance name is the time in seconds since the epoch: 13141 days * 86400 + 72420 s for
  // 20:07 = 1135454820.
  EXPECT_EQ(Calls(), (QStringList{"start --no-ask-password orvex-wake@1135454820.service",
                                  "start --no-ask-password orvex-wake@clear.service"}));
}

TEST_F(HelperWakeAlarmTest, SaysWhyTheAlarmWasNotSet) {
  struct Case {
    QByteArray answer;
    QString failure;
  };
  const Case cases[] = {
      {"echo 'Failed to start orvex-wake@1.service: Unit orvex-wake@1.service not found.' >&2\n"
       "exit 5\n",
       QStringLiteral("the wake-up helper is not installed (scripts/install-wake.sh installs it)")},
      {"echo 'Failed to start orvex-wake@1.service: Access denied' >&2\nexit 4\n",
       QStringLiteral("the wake-up helper may be used only from an active local session, or by "
                      "the users that scripts/install-wake.sh --user names")},
      {"echo 'Job for orvex-wake@1.service failed because the control process exited with "
       "error code.' >&2\necho 'See ...' >&2\nexit 1\n",
       QStringLiteral("the wake-up helper failed: Job for orvex-wake@1.service failed because "
                      "the control process exited with error code.")},
  };
  for (const Case& c : cases) {
    HelperWakeAlarm alarm(StandIn(c.answer));
    QString failure;
    // Second 1 of the epoch gives the instance name 1, which the canned messages carry.
    EXPECT_FALSE(alarm.Set(QDateTime::fromSecsSinceEpoch(1), &failure));
    EXPECT_EQ(failure, c.failure);
  }
  // Nothing lies at this path, so the start itself fails and there is no exit code or message to
  // explain it.
  HelperWakeAlarm missing(temp.filePath(QStringLiteral("no-such-systemctl")));
  QString failure;
  EXPECT_FALSE(missing.Clear(&failure));
  EXPECT_TRUE(failure.startsWith(QStringLiteral("systemctl cannot be started")))
      << failure.toStdString();
}

TEST_F(HelperWakeAlarmTest, TheLogCarriesTheHelpersOwnReasonNotOnlySystemctls) {
  const QString folder = temp.filePath(QStringLiteral("run-orvex-wake"));
  const QByteArray failureFile = (folder + QStringLiteral("/1.failure")).toUtf8();
  // The script still prints systemctl's message, so the first expectation shows that the helper's
  // file is preferred to it. Just the first line of that file is expected; the second, with its
  // escape sequence, must not reach the failure text.
  const QByteArray jobFailed =
      "echo 'Job for orvex-wake@1.service failed because the control process exited with error "
      "code.' >&2\nexit 1\n";
  // The helper writes its reason while systemctl waits for it.
  HelperWakeAlarm alarm(
      StandIn("mkdir -p '" + folder.toUtf8() +
              "'\nprintf 'this PC has no wake-capable clock "
              "(/sys/class/rtc/rtc0/wakealarm is missing)\\n\\033[1mmore\\n' > '" +
              failureFile + "'\n" + jobFailed),
      folder);
  QString failure;
  EXPECT_FALSE(alarm.Set(QDateTime::fromSecsSinceEpoch(1), &failure));
  EXPECT_EQ(failure, QStringLiteral("the wake-up helper failed: this PC has no wake-capable clock "
                                    "(/sys/class/rtc/rtc0/wakealarm is missing)"));

  // A reason left by an earlier request is not this one's.
  QFile earlier(QString::fromUtf8(failureFile));
  // ReadWrite keeps the reason in the file, where WriteOnly would empty it; setFileTime needs the
  // file open.
  ASSERT_TRUE(earlier.open(QIODevice::ReadWrite));
  ASSERT_TRUE(earlier.setFileTime(QDateTime::currentDateTimeUtc().addSecs(-60),
                                  QFileDevice::FileModificationTime));
  earlier.close();
  // This script writes no reason, so the file keeps its time of 60 seconds ago and systemctl's
  // message is expected.
  HelperWakeAlarm later(StandIn(jobFailed), folder);
  failure.clear();
  EXPECT_FALSE(later.Set(QDateTime::fromSecsSinceEpoch(1), &failure));
  EXPECT_EQ(failure,
            QStringLiteral("the wake-up helper failed: Job for orvex-wake@1.service failed "
                           "because the control process exited with error code."));
}

}  // namespace
}  // namespace orvex::platform
