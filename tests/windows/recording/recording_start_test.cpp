/*
 * Covers the time between the click on a start button and the recording itself, while the
 * overwrite question is open. AskWhile creates the file that provokes the question and runs an
 * action before the Yes is returned, so timer ticks, close requests and the end of the session
 * arrive in the middle of a start. Requests that cannot be served then must stay pending until a
 * tick after the recording. The last test lets the real main timer run instead of calling its tick
 * by hand.
 */
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <functional>

#include "recorder_window_fixture.h"
#include "windows/app/main_window.h"
#include "windows/recording/record_now_frame.h"

namespace orvex {
namespace {

using platform::FakeProgram;
using platform::MessageAnswer;
using testing::RecorderWindowTest;
using testing::Runs;

const QString kOverwrite = QStringLiteral("File already exists. Overwrite?");
const QString kCantQuit = QStringLiteral("Can't quit while recording.");

// A limited start whose recording file exists already, so that it asks before it records.
class RecordingStartTest : public RecorderWindowTest {
 protected:
  // `whileAsked` runs while the overwrite question is open; the answer is Yes.
  void AskWhile(std::function<void()> whileAsked) {
    // Must match the name a limited start gives at the fixture's time, or there would be no
    // question to act on.
    WriteFile(Recording(QStringLiteral("051224_201500~News~(no_name).mpg")), "old recording");
    fakes.dialogs.messageAnswers = {MessageAnswer::Yes};
    fakes.dialogs.onMessage = [this, whileAsked](const platform::MessageBoxRequest& request) {
      if (request.text != kOverwrite) return;
      fakes.dialogs.onMessage = nullptr;
      whileAsked();
    };
  }
};

// The tick finds a panel request while the user's start is still asking. It must neither begin a
// second start nor drop the request.
TEST_F(RecordingStartTest, APanelStartWaitsForTheStartThatIsAsking) {
  Load();
  program->panel.lcd.LcdInUse = true;
  program->panel.PanelStartRequest = true;
  fakes.processes.Script(QStringLiteral("-startr:"), Runs(FakeProgram::Run::UntilFinished));
  AskWhile([this] { main->tmrMain_Timer(); });
  bool limitedWhileRecording = false;
  DuringRecording([&] {
    // The recording must still count as the limited one the user started, in the flag as well as
    // in the indicator.
    limitedWhileRecording =
        program->recording.recorder.Limited && main->recordNow->lblIndRecLim->isVisibleTo(main);
    fakes.processes.Find(QStringLiteral("-startr:"))->Finish();
  });

  main->recordNow->cmdStart->click();

  // A single question shows that the tick did not begin a start of its own.
  EXPECT_EQ(fakes.dialogs.MessageTexts(), QStringList{kOverwrite});
  EXPECT_EQ(fakes.processes.commandLines.size(), 1);
  EXPECT_TRUE(limitedWhileRecording);
  EXPECT_TRUE(program->panel.PanelStartRequest);
  // The first tick after the recording serves it.
  main->tmrMain_Timer();
  EXPECT_FALSE(program->panel.PanelStartRequest);
  // The panel's start asks as well: the clock has not moved, so it arrives at the same file name.
  EXPECT_EQ(fakes.dialogs.MessageTexts(), (QStringList{kOverwrite, kOverwrite}));
}

// SIGTERM or the end of the session while the question is open: nobody may be there to answer.
TEST_F(RecordingStartTest, AnOutsideCloseWhileTheStartIsAskingEndsTheStartAndTheProgram) {
  Load();
  QSignalSpy unloaded(main, &frmmain::unloaded);
  AskWhile([this] { main->EndSession(); });

  main->recordNow->cmdStart->click();
  QCoreApplication::processEvents();

  EXPECT_EQ(fakes.dialogs.MessageTexts(), QStringList{kOverwrite});
  // The question is answered with Yes, but the session ended meanwhile, so the answer must not
  // start the tool.
  EXPECT_TRUE(fakes.processes.commandLines.isEmpty());
  EXPECT_EQ(unloaded.count(), 1);
}

TEST_F(RecordingStartTest, TheWindowStaysWhileTheStartIsAsking) {
  // Built before Load, which works because the actions reach `main` through `this` when they run.
  const struct {
    const char* what;
    std::function<void()> whileAsked;
    QStringList messages;
  } cases[] = {
      {"a pending suspend",
       [this] {
         program->power.SuspendPending = true;
         main->tmrMain_Timer();
         QCoreApplication::processEvents();
       },
       {kOverwrite}},
      {"the close box", [this] { EXPECT_FALSE(CloseMain()); }, {kOverwrite, kCantQuit}},
  };
  Load();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Both rounds use the same window and fakes, so the records of the first are cleared before
    // the second.
    fakes.dialogs.messages.clear();
    fakes.processes.commandLines.clear();
    QSignalSpy unloaded(main, &frmmain::unloaded);
    AskWhile(c.whileAsked);

    main->recordNow->cmdStart->click();

    // The pending suspend waits silently, while the close box adds its refusal after the question.
    EXPECT_EQ(fakes.dialogs.MessageTexts(), c.messages);
    EXPECT_EQ(unloaded.count(), 0);
    EXPECT_FALSE(program->app.AppQuitting);
    EXPECT_TRUE(main->isVisible());
    // The start goes on after the interruption and records once.
    EXPECT_EQ(fakes.processes.commandLines.size(), 1);
  }

  // The suspend is served by the first tick after the recording.
  EXPECT_FALSE(program->power.HibernateOnExit);
  QSignalSpy unloaded(main, &frmmain::unloaded);
  main->tmrMain_Timer();
  QCoreApplication::processEvents();
  EXPECT_TRUE(program->power.HibernateOnExit);
  EXPECT_EQ(unloaded.count(), 1);
}

// The flag changes while the question is open, so the start has to look at it again after the
// answer and not just before asking.
TEST_F(RecordingStartTest, AYesAfterTheProgramBeganToQuitStartsNothing) {
  Load();
  AskWhile([this] { program->app.AppQuitting = true; });

  main->recordNow->cmdStart->click();

  EXPECT_TRUE(fakes.processes.commandLines.isEmpty());
  EXPECT_FALSE(QFile::exists(program->paths.LogFile));
}

// The tick that starts the recording does not return until it ends. The timer has to go on ticking
// meanwhile, and those nested ticks must not start another recording.
TEST_F(RecordingStartTest, TheMainTimerTicksOnDuringTheRecordingItsTickStarted) {
  Load();
  program->panel.lcd.LcdInUse = true;
  program->panel.PanelStartRequest = true;
  fakes.processes.Script(QStringLiteral("-startr:"), Runs(FakeProgram::Run::UntilFinished));
  int ticksWhileRecording = 0;
  QObject::connect(main->tmrMain, &QTimer::timeout, main, [&] {
    if (!program->recording.recorder.Recording) return;
    // The third tick ends the recording. If the timer stood still during its own tick, nothing
    // would finish the program.
    if (++ticksWhileRecording == 3) fakes.processes.Find(QStringLiteral("-startr:"))->Finish();
  });
  // A short interval, so that the ticks needed take a fraction of a second.
  main->tmrMain->setInterval(10);

  program->EnableMainTimer();
  // Four log lines, the start and the three end lines, mark a completed recording. The wait gives
  // up after ten seconds.
  const bool ended = QTest::qWaitFor([this] { return LogTexts().size() == 4; }, 10000);
  // Stopped before the checks, so that no further tick changes what they read.
  program->DisableMainTimer();

  EXPECT_TRUE(ended);
  EXPECT_EQ(ticksWhileRecording, 3);
  EXPECT_EQ(fakes.processes.commandLines.size(), 1);
  EXPECT_FALSE(program->panel.PanelStartRequest);
}

}  // namespace
}  // namespace orvex
