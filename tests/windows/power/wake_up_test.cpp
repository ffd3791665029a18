/*
 * Checks that PowerOffWindows sets the wake alarm for the next recording before it asks for the
 * power-off, and that a failing alarm does not hold the power-off back. The tests place job files
 * in the task folder and then read the fake alarm's calls, the fake power calls and the journal.
 * With no recording to come the alarm is cleared instead.
 */
#include "windows/power/wake_up.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QDir>
#include <QLineEdit>

#include "rules/power/shutdown_countdown.h"
#include "support/windows_fixture.h"
#include "windows/app/settings_window.h"
#include "windows/power/exit_actions.h"

namespace orvex {
namespace {

using testing::WindowsFixture;

// The clock stands at 2005-12-24 19:00.
class WakeUpTest : public WindowsFixture {
 protected:
  void SetUp() override {
    LoadMain();
    ASSERT_TRUE(QDir().mkpath(program->paths.TaskFolder()));
  }

  // The start time, channel and title are all in the file's name, and the content is a bare
  // section header. 051224_201000 stands for 24.12.2005 at 20:10:00.
  void AddJob(const QString& name) {
    WriteFile(program->paths.TaskFolder() + name, QByteArray("[Job]\n"));
  }

  // The journal's texts, without their time stamps.
  QStringList LogTexts() const {
    QStringList texts;
    for (const QString& line : FileLines(program->paths.LogFile)) texts << line.mid(21);
    return texts;
  }

  // What the power-off had done by the time the wake alarm was asked.
  QStringList powerCallsAtWakeUp;

  void PowerOff(unsigned flags) {
    // Copies the power calls at the moment the alarm is asked. An empty copy, together with a
    // noted alarm call, proves that the alarm came first.
    fakes.wakeAlarm.whileCalled = [this] { powerCallsAtWakeUp = fakes.power.calls; };
    PowerOffWindows(*program, flags);
  }
};

TEST_F(WakeUpTest, TheAlarmIsSetForTheNextRecordingBeforeThePowerOff) {
  // The files are added out of order. The job at 18:00 is past, since the clock stands at 19:00,
  // and the one on the 25th comes later, so 20:10 is next. Less the margin of 3 minutes, the alarm
  // is due at 20:07.
  AddJob(QStringLiteral("051225_083000~Sport~Match.job"));
  AddJob(QStringLiteral("051224_201000~News~News__Night_Edition.job"));
  AddJob(QStringLiteral("051224_180000~News~Earlier.job"));

  PowerOff(kEwxPowerOff | kEwxForce);

  EXPECT_EQ(fakes.wakeAlarm.calls, QStringList{QStringLiteral("set 2005-12-24 20:07:00")});
  EXPECT_TRUE(powerCallsAtWakeUp.isEmpty());
  EXPECT_EQ(fakes.power.calls, (QStringList{"privilege", "poweroff forced"}));
  EXPECT_EQ(LogTexts(), QStringList{QStringLiteral("Wake-up set for 24.12.2005 20:07")});
}

TEST_F(WakeUpTest, TheExitScreenShowsTheWakeUpWhereARowIsFree) {
  AddJob(QStringLiteral("051224_201000~News~News__Night_Edition.job"));
  forms.settings()->chkNext4OnExit->setChecked(true);
  // The first row of the exit screen is taken by this recording, so the wake-up has to appear in
  // the second, LcdLines[1].
  program->scheduling.nextRecording[0] = {QStringLiteral("24.12. 20:10"), QStringLiteral("News"),
                                          QStringLiteral("News__Night_Edition")};
  PowerOff(kEwxPowerOff);
  // The system's shutdown closes the program.
  ASSERT_TRUE(CloseMain());
  EXPECT_EQ(program->panel.LcdLines[1], QStringLiteral("Wake-up 24.12. 20:07"));
}

TEST_F(WakeUpTest, TheMarginComesFromTheSettingsDialog) {
  AddJob(QStringLiteral("051224_201000~News~News__Night_Edition.job"));
  // The margin is read from the field as it stands, without saving the settings: 20:10 less 10
  // minutes gives 20:00.
  forms.settings()->edWakeMargin->setText(QStringLiteral("10"));
  PowerOff(kEwxPowerOff);
  EXPECT_EQ(LogTexts(), QStringList{QStringLiteral("Wake-up set for 24.12.2005 20:00")});
  EXPECT_EQ(fakes.power.calls, (QStringList{"privilege", "poweroff"}));
}

TEST_F(WakeUpTest, WithoutTheHelperThePowerOffGoesAheadAndTheJournalSaysSo) {
  AddJob(QStringLiteral("051224_201000~News~News__Night_Edition.job"));
  // The alarm is still asked and the call is noted. The failure text then ends up in the journal
  // after the words No wake-up.
  fakes.wakeAlarm.failure =
      QStringLiteral("the wake-up helper is not installed (scripts/install-wake.sh installs it)");

  PowerOff(kEwxPowerOff);

  EXPECT_EQ(fakes.wakeAlarm.calls, QStringList{QStringLiteral("set 2005-12-24 20:07:00")});
  EXPECT_EQ(fakes.power.calls, (QStringList{"privilege", "poweroff"}));
  EXPECT_EQ(LogTexts(),
            QStringList{QStringLiteral("No wake-up: the wake-up helper is not installed "
                                       "(scripts/install-wake.sh installs it)")});
}

TEST_F(WakeUpTest, NoRecordingToComeClearsTheAlarm) {
  AddJob(QStringLiteral("051224_180000~News~Earlier.job"));
  // The outcome is the same with and without the helper: a failure to clear the alarm is not
  // reported, and the journal gives the missing recording as the reason.
  for (const bool helperInstalled : {true, false}) {
    if (!helperInstalled) fakes.wakeAlarm.failure = QStringLiteral("not installed");
    // The calls are emptied for each round but the journal is not, so it holds two lines in the
    // end.
    fakes.wakeAlarm.calls.clear();
    SetWakeUpForNextRecording(*program);
    EXPECT_EQ(fakes.wakeAlarm.calls, QStringList{QStringLiteral("clear")});
  }
  EXPECT_EQ(LogTexts(), (QStringList{"No wake-up: no recording is scheduled",
                                     "No wake-up: no recording is scheduled"}));
}

}  // namespace
}  // namespace orvex
