/*
 * Sets up the mode boxes, the server flag and the veto box, calls ApplyExitAction, and checks
 * whether the main window closes and what becomes of HibernateOnExit. The table of cases feeds one
 * parameterised test, and a second fixture covers the one-time skip and the search for the media
 * server. The close is posted, so the tests let the event loop run before they count the unloaded
 * signal.
 */
#include "windows/power/exit_actions.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QSignalSpy>

#include "support/windows_fixture.h"
#include "windows/app/main_window.h"
#include "windows/app/settings_window.h"
#include "windows/recording/record_now_frame.h"
#include "windows/scheduling/schedule_frame.h"

namespace orvex {
namespace {

using testing::WindowsFixture;

// What the action does to the hibernate request of the program's end.
enum class Hibernate { Kept, Set, Cleared };

// The scheduled flag decides which of the two modes counts: modeSched when it is true, modeNorm
// when it is false. In the rows that close the window the other box stands at 0, so reading the
// wrong box would leave the window open and fail the row.
struct ExitCase {
  const char* what;
  bool scheduled;
  int modeSched;
  int modeNorm;
  bool mediaMvpRunning;
  bool vetoSetting;  // chkMediaMVPNotSuspend
  bool closes;
  Hibernate hibernate;
};

// GoogleTest finds this by its name and the argument's namespace, and prints the case's name on a
// failure instead of the raw bytes of the struct.
void PrintTo(const ExitCase& exit, std::ostream* out) { *out << exit.what; }

class ExitActionTest : public WindowsFixture, public ::testing::WithParamInterface<ExitCase> {
 protected:
  void SetUp() override { LoadMain(); }
};

TEST_P(ExitActionTest, ClosesAndHibernatesByTheModeOfTheRecordingsKind) {
  const ExitCase& exit = GetParam();
  forms.main->schedule->cbExitModeSched->setCurrentIndex(exit.modeSched);
  forms.main->recordNow->cbExitModeNorm->setCurrentIndex(exit.modeNorm);
  forms.settings()->chkMediaMVPNotSuspend->setChecked(exit.vetoSetting);
  program->power.MediaMvpRunning = exit.mediaMvpRunning;
  program->recording.recorder.Scheduled = exit.scheduled;
  // The opposite of what is expected, to see that the action sets it either way.
  program->power.HibernateOnExit = exit.hibernate != Hibernate::Set;
  QSignalSpy unloaded(forms.main, &frmmain::unloaded);

  ApplyExitAction(*program);
  // The close is posted: nothing is closed before the handler has returned.
  EXPECT_EQ(unloaded.count(), 0);
  // Delivers the posted close. Without this the count below would stay 0 even for the cases that
  // close.
  QCoreApplication::processEvents();

  EXPECT_EQ(unloaded.count(), exit.closes ? 1 : 0);
  // Kept starts as true and must stay true, Set starts as false and must become true, Cleared
  // starts as true and must become false.
  EXPECT_EQ(program->power.HibernateOnExit, exit.hibernate != Hibernate::Cleared);
  program->recording.recorder.Scheduled = false;
}

// The veto needs the server and the setting together: with both on, mode 2 still closes the window
// but clears the hibernate request. With only one of them on, the request is set. The last
// argument makes the case's name part of the test's name, so each name must be unique and hold
// only letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Modes, ExitActionTest,
    ::testing::Values(
        ExitCase{"NoAction", false, 1, 0, false, false, false, Hibernate::Kept},
        ExitCase{"CloseAfterAScheduledRecording", true, 1, 0, false, false, true,
                 Hibernate::Cleared},
        ExitCase{"CloseAfterADirectRecording", false, 0, 1, false, false, true, Hibernate::Cleared},
        ExitCase{"SuspendToDisk", false, 0, 2, false, false, true, Hibernate::Set},
        ExitCase{"SuspendToDiskWithTheServerButNoVeto", false, 0, 2, true, false, true,
                 Hibernate::Set},
        ExitCase{"SuspendToDiskVetoedByTheServer", true, 2, 0, true, true, true,
                 Hibernate::Cleared},
        ExitCase{"SuspendToDiskWithTheVetoButNoServer", true, 2, 0, false, true, true,
                 Hibernate::Set},
        ExitCase{"ShutdownWhileTheServerRunsOnlyCloses", false, 0, 3, true, false, true,
                 Hibernate::Kept},
        ExitCase{"ShutdownWithoutTheServerLeavesTheProgramOpen", false, 0, 3, false, false, false,
                 Hibernate::Kept},
        ExitCase{"ForcedShutdownIgnoresTheServer", true, 4, 0, true, true, false, Hibernate::Kept},
        ExitCase{"AnUnknownModeDoesNothing", false, 0, -1, false, false, false, Hibernate::Kept}),
    [](const ::testing::TestParamInfo<ExitCase>& info) { return info.param.what; });

class ExitActionHelpersTest : public WindowsFixture {};

TEST_F(ExitActionHelpersTest, AStoppedRecordingSkipsTheExitActionOnce) {
  LoadMain();
  forms.main->recordNow->cbExitModeNorm->setCurrentIndex(1);
  QSignalSpy unloaded(forms.main, &frmmain::unloaded);
  // The flag works for one call: the first ApplyExitAction clears it and does nothing more. The
  // second call, with the same mode 1, closes the window.
  program->power.SkipExitActionOnce = true;

  ApplyExitAction(*program);
  QCoreApplication::processEvents();

  EXPECT_FALSE(program->power.SkipExitActionOnce);
  EXPECT_EQ(unloaded.count(), 0);
  ApplyExitAction(*program);
  QCoreApplication::processEvents();
  EXPECT_EQ(unloaded.count(), 1);
}

TEST_F(ExitActionHelpersTest, TheMediaServerIsFoundWhateverTheLetterCase) {
  // The whole program name has to match, with or without the .exe ending. The third row holds
  // names that merely contain it, with one character too many at the end or at the front.
  const struct {
    QStringList running;
    bool found;
  } cases[] = {{{"bash", "MvpMedia.EXE"}, true},
               {{"mvpmedia"}, true},
               {{"mvpmedia2.exe", "xmvpmedia.exe"}, false},
               {{}, false}};
  for (const auto& processes : cases) {
    fakes.processes.runningPrograms = processes.running;
    EXPECT_EQ(IsMediaMvpRunning(*program), processes.found)
        << processes.running.join(',').toStdString();
  }
}

}  // namespace
}  // namespace orvex
