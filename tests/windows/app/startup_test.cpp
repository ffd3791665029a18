#include "windows/app/startup.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QTimer>

#include "windows/app/main_window.h"
#include "support/program_fixture.h"

namespace orvex {
namespace {

using testing::ProgramFixture;

class StartupTest : public ProgramFixture {
 protected:
  // Runs the program and asks it from outside to close as soon as its loop runs.
  int RunAndClose() {
    QTimer::singleShot(0, [this] { emit fakes.closeRequests.closeRequested(); });
    return RunProgram(*program, {});
  }
};

TEST_F(StartupTest, AFreshRunLeavesTheInfoFolderAndTheTwoClosingLines) {
  fakes.clock.Set(QDateTime(QDate(2005, 12, 24), QTime(19, 0, 5)));
  EXPECT_EQ(RunAndClose(), 0);
  EXPECT_TRUE(QDir(program->paths.InfoFolder).exists());
  EXPECT_EQ(FileLines(program->paths.LogFile),
            (QStringList{QStringLiteral("2005-12-24 19:00:05: "),
                         QStringLiteral("2005-12-24 19:00:05: Program closed. Next scheduled "
                                        "Recording:   ")}));
  EXPECT_TRUE(fakes.dialogs.messages.isEmpty());
  EXPECT_TRUE(fakes.power.calls.isEmpty());
  EXPECT_NE(program->StartRecMessageId, 0u);
}

TEST_F(StartupTest, AnExistingInfoFolderIsNoProblem) {
  QDir().mkpath(program->paths.InfoFolder);
  EXPECT_EQ(RunAndClose(), 0);
  EXPECT_TRUE(fakes.dialogs.messages.isEmpty());
  EXPECT_EQ(FileLines(program->paths.LogFile).size(), 2);
}

TEST_F(StartupTest, AFailedMessageRegistrationEndsAtOnceWithNothingLogged) {
  fakes.windowMessages.fail = true;
  EXPECT_EQ(RunProgram(*program, {}), 0);
  EXPECT_EQ(fakes.dialogs.MessageTexts(),
            QStringList{QStringLiteral("The Message WM_ORVEXSTARTREC could not be registered.")});
  EXPECT_FALSE(QFile::exists(program->paths.LogFile));
  EXPECT_FALSE(QDir(program->paths.InfoFolder).exists());
}

TEST_F(StartupTest, HibernationComesBeforeTheClosingLinesWhichCarryTheTimeAfterResume) {
  fakes.clock.Set(QDateTime(QDate(2005, 12, 24), QTime(23, 0)));
  fakes.power.whileAsleep = [this] {
    fakes.clock.Set(QDateTime(QDate(2005, 12, 25), QTime(7, 30)));
  };
  QTimer::singleShot(0, [this] {
    program->HibernateOnExit = true;
    emit fakes.closeRequests.closeRequested();
  });
  RunProgram(*program, {});
  EXPECT_EQ(fakes.power.calls,
            (QStringList{QStringLiteral("privilege"), QStringLiteral("hibernate")}));
  const QStringList lines = FileLines(program->paths.LogFile);
  ASSERT_EQ(lines.size(), 2);
  EXPECT_TRUE(lines[1].startsWith(QStringLiteral("2005-12-25 07:30:00: Program closed.")));
}

TEST_F(StartupTest, TheMainTimerRunsOnlyAfterStartUp) {
  bool timerActiveInLoop = false;
  QTimer::singleShot(0, [&] {
    auto* main = qobject_cast<frmmain*>(QApplication::activeWindow());
    for (QWidget* widget : QApplication::topLevelWidgets()) {
      if (auto* window = qobject_cast<frmmain*>(widget)) main = window;
    }
    timerActiveInLoop = main != nullptr && main->tmrMain->isActive();
    emit fakes.closeRequests.closeRequested();
  });
  RunProgram(*program, {});
  EXPECT_TRUE(timerActiveInLoop);
}

TEST_F(StartupTest, ThePasswordIsProtectedAtExit) {
  WriteFile(program->paths.SettingsFile, "[Scheduling]\r\nPass=clear text\r\n");
  RunAndClose();
  QFile file(program->paths.SettingsFile);
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  EXPECT_FALSE(file.readAll().contains("clear text"));
  EXPECT_EQ(program->settings.ReadPassword(), QStringLiteral("clear text"));
}

}  // namespace
}  // namespace orvex
