/*
 * Tests a program start with "/sched" and an info file's path: the recording it runs, the files it
 * refuses, its message boxes and log lines, and the exit mode that follows. The info file and the
 * command line must be in place before Load, because the recording has already ended when Load
 * returns. What the window shows in mid-recording is therefore copied into fixture fields by a
 * hook that fires when the scripted tool starts. Tests of outside close requests go through
 * RunProgram instead. The fakes outlive the windows between loop rounds, so a round that compares
 * exact lists clears them first.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QCoreApplication>
#include <QFileInfo>
#include <QSignalSpy>
#include <QTimer>

#include "rules/scheduling/task_info_file.h"
#include "scheduling_window_fixture.h"
#include "widgets/up_down.h"
#include "windows/app/startup.h"
#include "windows/power/shutdown_window.h"

namespace orvex {
namespace {

using platform::FakeProgram;
using testing::SchedulingWindowTest;

// The date and time agree with the entries InfoFile writes (2005, 12, 24, 20, 10). The space in
// "Sport 1" makes every path built from this stem contain one, and the tests pass it unquoted.
const QString kStem = QStringLiteral("051224_201000~Sport 1~Match");

// The program as the scheduler starts it: "/sched" and the info file's path.
class ScheduledLaunchWindowTest : public SchedulingWindowTest {
 protected:
  ScheduledLaunchWindowTest() {
    // Only the path is built here. Each test decides whether a file exists there, and the tests of
    // a missing file rely on its absence.
    infoPath = InfoPath(kStem);
    params = QStringLiteral("-pSport 1 -limit:5400 -startr:") + recordings +
             QStringLiteral("/match.mpg");
  }

  // Builds an info file of 26 entries, cut after the first `lines` of them. `sourceIndex` becomes
  // entry 2. With lines = 14, entries 0 to 13 remain: the text ends after the first "20:10" and
  // lacks the 5400 seconds of entry 14.
  QByteArray InfoFile(int sourceIndex = 0, int lines = 26) const {
    QStringList all{params,
                    "3",
                    QString::number(sourceIndex),
                    "1",
                    "Match",
                    "0",
                    "0",
                    "-x",
                    "2005",
                    "12",
                    "24",
                    "20",
                    "10",
                    "20:10",
                    "5400",
                    "051224_201000~Sport 1",
                    kStem + ".job",
                    "VCD",
                    "(unused)",
                    "2005-12-24",
                    "20:10",
                    "2005-12-24",
                    "21:40",
                    "-1",
                    "5400",
                    "0"};
    // The last kept line gets its line break too, so a shortened file lacks whole lines and never
    // ends in half of one.
    return (all.mid(0, lines).join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")).toUtf8();
  }

  // Returns the log without its stamps, so that tests can compare exact texts. A line that holds
  // nothing but its stamp yields "", which is why expected lists contain empty entries.
  QStringList LogTexts() const {
    QStringList texts;
    // Each line starts with its 21-character stamp.
    for (const QString& line : FileLines(program->paths.LogFile)) texts << line.mid(21);
    return texts;
  }

  // Records what the window shows while the recording tool runs.
  void WatchRecording() {
    // The hook runs inside Load, while the tool counts as running, so it copies values instead of
    // checking them. The test compares them after Load, when Scheduled is already reset and the
    // info file is gone.
    FakeProgram recording;
    recording.onStart = [this] {
      // The load has not returned yet: the window is reached through the forms.
      const frmmain& window = *forms.main;
      scheduledWhileRecording = program->recording.recorder.Scheduled;
      channelEnabled = window.whatToRecord->cbChannel->isEnabled();
      profile = window.whatToRecord->cbProfile->currentIndex();
      source = window.whatToRecord->cbSource->currentIndex();
      channel = window.whatToRecord->cbChannel->currentIndex();
      texts = {window.whatToRecord->edFilename->text(), window.whatToRecord->edAddPar->text(),
               window.schedule->limit.edDuration->text()};
      minutes = window.schedule->limit.udnDurationM->value();
      infoFileThere = QFile::exists(infoPath);
    };
    // The key "-startr:" is part of `params`, the command line the info file carries in its first
    // entry.
    fakes.processes.Script(QStringLiteral("-startr:"), recording);
  }

  // Runs the whole program as the scheduler starts it and asks it from outside to close
  // (SIGTERM) while its first message box is open; true when that box was dismissed then.
  bool RunAndCloseWhileTheBoxIsOpen() {
    // RunProgram loads the windows itself, so the settings that name the tool and the recordings
    // folder have to be on disk before it is called.
    WriteFile(program->paths.SettingsFile, testing::RecordingSettings(tool, recordings, {}));
    // Stays false if no box opens at all. It is read inside the message handler, right after the
    // close request, so a dismissal that came only after the box was answered would not count.
    bool dismissedWhileOpen = false;
    fakes.dialogs.onMessage = [this, &dismissedWhileOpen](const platform::MessageBoxRequest&) {
      fakes.dialogs.onMessage = nullptr;
      emit fakes.closeRequests.closeRequested();
      // A real box stays open until it is answered or dismissed.
      dismissedWhileOpen = fakes.dialogs.dismissals > 0;
    };
    EXPECT_EQ(RunProgram(*program, {QStringLiteral("/sched"), infoPath}), 0);
    return dismissedWhileOpen;
  }

  QString infoPath;
  QString params;
  // The starting values differ from what a normal recording yields: false against true, -1 against
  // indices from 0 up. If the hook never ran, the checks would fail instead of passing by chance.
  bool scheduledWhileRecording = false;
  bool channelEnabled = false;
  bool infoFileThere = false;
  int profile = -1;
  int source = -1;
  int channel = -1;
  int minutes = -1;
  QStringList texts;
};

// Each round needs a new info file, since the launch before it deleted the old one, and an empty
// log and command list, since both are compared whole.
TEST_F(ScheduledLaunchWindowTest, RecordsTheTaskDeletesItsInfoFileAndLogsInOrder) {
  for (const QString& prefix : {QStringLiteral("/sched "), QStringLiteral("/override /sched ")}) {
    SCOPED_TRACE(prefix.toStdString());
    WriteFile(infoPath, InfoFile());
    QFile::remove(program->paths.LogFile);
    fakes.processes.commandLines.clear();
    program->app.CommandLine = prefix + infoPath;
    WatchRecording();

    Load();

    ASSERT_EQ(fakes.processes.commandLines, QStringList{tool + QLatin1Char(' ') + params});
    EXPECT_TRUE(scheduledWhileRecording);
    // The file is still there while the tool runs and gone after Load, so deletion comes after the
    // recording and not when the file is read.
    EXPECT_TRUE(infoFileThere);
    EXPECT_TRUE(channelEnabled);
    EXPECT_EQ(profile, 3);
    EXPECT_EQ(source, 0);
    EXPECT_EQ(channel, 1);
    EXPECT_EQ(texts, (QStringList{"Match", "-x", "5400"}));
    // The duration of 5400 seconds is shown as 5400 / 60 = 90 minutes. Added to the start at
    // 20:10, it gives the end at 21:40.
    EXPECT_EQ(minutes, 90);
    EXPECT_EQ(program->recording.recorder.RecStart, QTime(20, 10));
    EXPECT_EQ(program->recording.recorder.RecEnd.time(), QTime(21, 40));
    EXPECT_FALSE(program->recording.recorder.Scheduled);
    EXPECT_FALSE(QFile::exists(infoPath));
    EXPECT_EQ(LogTexts(), (QStringList{"Scheduled recording: " + infoPath,
                                       "Command Line: " + params, "Recording ended", ""}));
    EXPECT_TRUE(fakes.dialogs.messages.isEmpty());
    // The quitting flag is up only while the windows are destroyed. It must be down again before
    // the next round loads. `forms` is derived from `windows`, so both are reset together.
    program->app.AppQuitting = true;
    windows = {};
    forms = {};
    program->app.AppQuitting = false;
  }
}

// Differs from the normal task only in the source entry, 1 instead of 0, so the disabled channel
// list can come from nothing else.
TEST_F(ScheduledLaunchWindowTest, AnotherInputThanTheTunerDisablesTheChannelList) {
  WriteFile(infoPath, InfoFile(1));
  program->app.CommandLine = QStringLiteral("/sched ") + infoPath;
  WatchRecording();

  Load();

  EXPECT_EQ(source, 1);
  EXPECT_FALSE(channelEnabled);
}

TEST_F(ScheduledLaunchWindowTest, AMissingInfoFileIsReportedAndNothingElseHappens) {
  program->app.CommandLine = QStringLiteral("/sched ") + infoPath;

  Load();

  EXPECT_EQ(fakes.dialogs.MessageTexts(),
            QStringList{infoPath + " not found. Scheduled recording failed."});
  EXPECT_TRUE(fakes.processes.commandLines.isEmpty());
  EXPECT_TRUE(LogTexts().isEmpty());
}

TEST_F(ScheduledLaunchWindowTest, AFileThatCannotBeAnInfoFileFailsAsAMissingOneWithoutWaiting) {
  // A device that never ends, a pipe without a writer, a file far larger than an info file.
  const QString pipe = InfoPath(QStringLiteral("051224_201000~Sport 1~Pipe"));
  // Opening a pipe for reading normally blocks until someone opens it for writing. Nobody does
  // here, so a launch that simply opened the path would hang the test.
  ASSERT_EQ(::mkfifo(QFile::encodeName(pipe), 0600), 0);
  const QString huge = InfoPath(QStringLiteral("051224_201000~Sport 1~Huge"));
  // The start of this file is a whole, valid info file. The padding alone equals
  // kTaskInfoMaxBytes, so the total exceeds that limit by the length of the valid part.
  WriteFile(huge, InfoFile() + QByteArray(kTaskInfoMaxBytes, ' '));
  for (const QString& path : {QStringLiteral("/dev/zero"), pipe, huge}) {
    SCOPED_TRACE(path.toStdString());
    fakes.dialogs.messages.clear();
    program->app.CommandLine = QStringLiteral("/sched ") + path;

    Load();

    EXPECT_EQ(fakes.dialogs.MessageTexts(),
              QStringList{path + " not found. Scheduled recording failed."});
    EXPECT_TRUE(fakes.processes.commandLines.isEmpty());
    EXPECT_TRUE(LogTexts().isEmpty());
    // A refused path must survive, unlike an info file that was accepted and then found
    // incomplete, which is deleted.
    EXPECT_TRUE(QFile::exists(path));
    windows = {};
    forms = {};
  }
}

// The launch deletes the file it was given: any other than an info file of the program's own
// folder is refused as a missing one, and nothing is read out, logged or deleted.
TEST_F(ScheduledLaunchWindowTest, OnlyAnInfoFileOfItsOwnFolderIsTakenAndNothingElseIsTouched) {
  // Each is a whole info file: only where it is refuses it.
  const QString victim = temp.filePath(QStringLiteral("victim"));
  WriteFile(victim, InfoFile());
  const QString besideTheProgram = ProgramFile(QStringLiteral("051224_201000~Sport 1~Match.inf"));
  WriteFile(besideTheProgram, InfoFile());
  const QString linked = InfoPath(QStringLiteral("051224_201000~Sport 1~Linked"));
  ASSERT_TRUE(QFile::link(victim, linked));
  // This one lies directly in the info folder with valid content, so its name is what sets it
  // apart from a file that is taken. The paths with ".." begin with the info folder, so comparing
  // prefixes would not be enough to refuse them.
  const QString notAnInfoFile = program->paths.InfoFolder + QStringLiteral("/notes.txt");
  WriteFile(notAnInfoFile, InfoFile());
  for (const QString& path :
       {victim, program->paths.InfoFolder + QStringLiteral("/../../victim"),
        QStringLiteral("inf/../../victim"), besideTheProgram, linked, notAnInfoFile}) {
    SCOPED_TRACE(path.toStdString());
    fakes.dialogs.messages.clear();
    program->app.CommandLine = QStringLiteral("/sched ") + path;

    Load();

    EXPECT_EQ(fakes.dialogs.MessageTexts(),
              QStringList{path + " not found. Scheduled recording failed."});
    EXPECT_TRUE(fakes.processes.commandLines.isEmpty());
    EXPECT_TRUE(LogTexts().isEmpty());
    windows = {};
    forms = {};
  }
  for (const QString& path : {victim, besideTheProgram, notAnInfoFile}) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
    EXPECT_EQ(file.readAll(), InfoFile()) << path.toStdString();
  }
  // Checking for existence would follow the link to its target. This asks about the link itself,
  // which must be neither removed nor replaced by a plain file.
  EXPECT_TRUE(QFileInfo(linked).isSymLink());
}

// The switch is case-sensitive and needs a path after it: "/SCHED" with a path and "/sched" alone
// both start without recording, reporting or deleting anything.
TEST_F(ScheduledLaunchWindowTest, OtherArgumentsStartNormally) {
  WriteFile(infoPath, InfoFile());
  for (const QString& arguments :
       {QString(), QStringLiteral("/SCHED ") + infoPath, QStringLiteral("/sched")}) {
    program->app.CommandLine = arguments;
    Load();
    windows = {};
    forms = {};
  }
  EXPECT_TRUE(fakes.processes.commandLines.isEmpty());
  EXPECT_TRUE(fakes.dialogs.messages.isEmpty());
  EXPECT_TRUE(QFile::exists(infoPath));
}

TEST_F(ScheduledLaunchWindowTest, AnInfoFileCutShortIsReportedRecordsNothingAndIsDeleted) {
  WriteFile(infoPath, InfoFile(0, 14));
  program->app.CommandLine = QStringLiteral("/sched ") + infoPath;

  Load();

  EXPECT_EQ(fakes.dialogs.MessageTexts(),
            QStringList{"The task's info file is incomplete: " + infoPath});
  EXPECT_TRUE(fakes.processes.commandLines.isEmpty());
  EXPECT_FALSE(QFile::exists(infoPath));
  // The first two log entries are left unchecked. The end of the recording is logged although no
  // tool was started.
  EXPECT_EQ(LogTexts().mid(2), (QStringList{"Recording ended", ""}));
}

// The task is gone afterwards; the journal says why it recorded nothing.
TEST_F(ScheduledLaunchWindowTest, ARecordingOfAnotherInstanceEndsTheTaskWithItsReason) {
  WriteFile(infoPath, InfoFile());
  program->app.CommandLine = QStringLiteral("/sched ") + infoPath;
  // Another instance holds the recording mutex.
  const auto other = fakes.namedMutexes.Create(QStringLiteral("OrvexStartRec"));

  Load();

  EXPECT_EQ(fakes.dialogs.MessageTexts(),
            QStringList{"Another instance of OrvexStart is already recording."});
  EXPECT_TRUE(fakes.processes.commandLines.isEmpty());
  EXPECT_FALSE(QFile::exists(infoPath));
  // The log repeats the text of the message box after "Recording failed: ", before the usual end
  // of the recording.
  EXPECT_EQ(LogTexts().mid(2),
            (QStringList{"Recording failed: Another instance of OrvexStart is already recording.",
                         "Recording ended", ""}));
}

TEST_F(ScheduledLaunchWindowTest, ACloseRequestEndsTheProgramWhileAnotherInstanceIsReported) {
  WriteFile(infoPath, InfoFile());
  const auto other = fakes.namedMutexes.Create(QStringLiteral("OrvexStartRec"));

  EXPECT_TRUE(RunAndCloseWhileTheBoxIsOpen());

  EXPECT_EQ(fakes.dialogs.MessageTexts(),
            QStringList{"Another instance of OrvexStart is already recording."});
  EXPECT_TRUE(fakes.processes.commandLines.isEmpty());
  EXPECT_FALSE(QFile::exists(infoPath));
  const QStringList log = LogTexts();
  // Seven entries: two unchecked, then the failure, the end and two empty ones at 2 to 5, and the
  // closing line at 6.
  ASSERT_EQ(log.size(), 7) << log.join('|').toStdString();
  EXPECT_EQ(log.mid(2, 4),
            (QStringList{"Recording failed: Another instance of OrvexStart is already recording.",
                         "Recording ended", "", ""}));
  EXPECT_TRUE(log[6].startsWith(QStringLiteral("Program closed.")));
}

TEST_F(ScheduledLaunchWindowTest, ACloseRequestEndsTheProgramWhileABadInfoFileIsReported) {
  // The missing case runs first because nothing has written the info file yet. The second round
  // then writes the short one.
  for (const bool cutShort : {false, true}) {
    SCOPED_TRACE(cutShort ? "incomplete" : "missing");
    QFile::remove(program->paths.LogFile);
    fakes.dialogs.messages.clear();
    // RunAndCloseWhileTheBoxIsOpen tests for a count above 0, so a dismissal left from the first
    // round would make the second pass without one.
    fakes.dialogs.dismissals = 0;
    program = std::make_unique<Program>(fakes.services());
    if (cutShort) WriteFile(infoPath, InfoFile(0, 14));

    EXPECT_TRUE(RunAndCloseWhileTheBoxIsOpen());

    EXPECT_EQ(fakes.dialogs.MessageTexts(),
              QStringList{cutShort ? "The task's info file is incomplete: " + infoPath
                                   : infoPath + " not found. Scheduled recording failed."});
    EXPECT_TRUE(fakes.processes.commandLines.isEmpty());
    const QStringList log = LogTexts();
    ASSERT_FALSE(log.isEmpty());
    EXPECT_TRUE(log.last().startsWith(QStringLiteral("Program closed.")));
  }
}

TEST_F(ScheduledLaunchWindowTest, TheExitModeForScheduledRecordingsClosesTheProgram) {
  WriteFile(infoPath, InfoFile());
  program->app.CommandLine = QStringLiteral("/sched ") + infoPath;
  // The two exit modes differ, so the result shows that the one for scheduled recordings is
  // applied.
  WriteFile(program->paths.SettingsFile,
            testing::RecordingSettings(tool, recordings, "ExitModeSched=1\r\nExitModeNorm=3\r\n"));
  // Takes the steps of loading one by one, because the spy has to be connected to the main window
  // before frmmain_Load runs.
  LoadWindows(*program, windows);
  forms = testing::FormsOf(windows);
  QSignalSpy unloaded(forms.main, &frmmain::unloaded);

  forms.main->frmmain_Load();
  // The load only queues the close. The window unloads when the event loop next runs, so the count
  // goes from 0 to 1 across processEvents.
  EXPECT_EQ(unloaded.count(), 0);
  QCoreApplication::processEvents();

  EXPECT_EQ(unloaded.count(), 1);
  EXPECT_FALSE(program->power.HibernateOnExit);
}

TEST_F(ScheduledLaunchWindowTest, AForcedShutdownAfterItPowersOffOnceThirtySecondsLater) {
  WriteFile(infoPath, InfoFile());
  program->app.CommandLine = QStringLiteral("/sched ") + infoPath;
  Load("ExitModeSched=4\r\nExitModeNorm=3\r\n");
  const frmShutdown& shutdown = *forms.shutdown();
  ASSERT_TRUE(program->power.ShutdownCountdownActive);
  EXPECT_TRUE(shutdown.CountdownAfterScheduled);
  EXPECT_TRUE(shutdown.isVisible());

  // The check stands before each tick, so the last one, at 30, proves that 29 ticks did nothing.
  // The thirtieth makes the calls. Clock and timer are moved by hand, so no real time passes.
  for (int second = 1; second <= 30; ++second) {
    EXPECT_TRUE(fakes.power.calls.isEmpty()) << second;
    fakes.clock.AdvanceSeconds(1);
    QMetaObject::invokeMethod(shutdown.tmrShutdown, "timeout");
  }
  EXPECT_EQ(fakes.power.calls, (QStringList{"privilege", "poweroff forced"}));
  EXPECT_FALSE(shutdown.tmrShutdown->isActive());
  // Lets a queued close take effect, if there were one: in this exit mode the main window stays
  // open.
  QCoreApplication::processEvents();
  EXPECT_TRUE(forms.main->isVisible());
}

}  // namespace
}  // namespace orvex
