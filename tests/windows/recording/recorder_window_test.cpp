/*
 * Drives the recording controls of the main window with fake processes, dialogs and mutexes, and
 * compares the command lines, log, messages and recorder flags that result. Load writes the
 * settings and opens the window, then a test clicks a start button. That click returns once the
 * recording has ended, so scripts for the fake programs and actions meant for the recording have
 * to be set up before it. File names can be compared exactly because the fixture sets the clock.
 */
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <functional>

#include "recorder_window_fixture.h"
#include "rules/recording/command_line.h"
#include "widgets/up_down.h"
#include "windows/app/main_window.h"
#include "windows/app/settings_window.h"
#include "windows/recording/record_now_frame.h"
#include "windows/recording/what_to_record_frame.h"

namespace orvex {
namespace {

using platform::FakeProgram;
using platform::MessageAnswer;
using platform::MessageButtons;
using platform::MessageIcon;
using testing::ExitsAfter;
using testing::RecorderWindowTest;
using testing::RecordingSettings;
using testing::Runs;

// The leading blank belongs to the text. A missing ini file puts its path in front, while the
// cases without a usable tool expect this bare ending, blank included.
const QString kNotFound = QStringLiteral(" not found. Please, check the settings.");
const QString kNoProfile =
    QStringLiteral("The selected profile is not available in Orvex.ini or VARovaru.ini");
const QString kAnotherInstance =
    QStringLiteral("Another instance of OrvexStart is already recording.");
const QString kCannotExecute = QStringLiteral("Can't execute Orvex");

// "%R" stands for the recordings folder.
struct ParamsCase {
  // Becomes part of the test's name, so it may hold just letters, digits and underscores.
  const char* what;
  // Runs after Load and before the click. It gets the settings window too, because the file name
  // format and the use of several boards are set there.
  std::function<void(frmmain&, frmSettings&)> set;
  // A pointer to member, since the table is built before a window exists. The test joins it to the
  // live frame.
  QPushButton* RecordNowFrame::*button;
  // Joined with the parameters, it gives the first line of the log.
  const char* logPrefix;
  // Expected text after the tool's path and one blank, in the exact order the tool receives it.
  const char* params;
};

// GoogleTest finds this by argument type and prints the case's name on a failure instead of the
// bytes of the struct.
void PrintTo(const ParamsCase& c, std::ostream* os) { *os << c.what; }

class ParameterStringTest : public RecorderWindowTest,
                            public ::testing::WithParamInterface<ParamsCase> {};

// One click has to give the same parameters to the tool and to the log. The whole lists are
// compared, so a second started program or an extra log line fails the test as well.
TEST_P(ParameterStringTest, TheControlsGiveTheToolsParameters) {
  const ParamsCase& c = GetParam();
  Load();
  c.set(*main, *forms.settings());

  (main->recordNow->*c.button)->click();

  // The recordings folder lies in the fixture's temporary folder, so its path is known only while
  // the test runs.
  const QString params = QString::fromUtf8(c.params).replace(QStringLiteral("%R"), recordings);
  EXPECT_EQ(fakes.processes.commandLines, QStringList{tool + QLatin1Char(' ') + params});
  // No script is set for the tool, so the fake program ends by itself and the three end lines are
  // in the log when the click returns.
  EXPECT_EQ(LogTexts(), QStringList{QLatin1String(c.logPrefix) + params} + EndLines());
  EXPECT_TRUE(fakes.dialogs.messages.isEmpty());
  // All four flags must be back to false after the end, whichever button started the recording.
  const RecorderState& state = program->recording.recorder;
  EXPECT_FALSE(state.Recording || state.OneTouch || state.Limited || state.Scheduled);
}

INSTANTIATE_TEST_SUITE_P(
    Requests, ParameterStringTest,
    ::testing::Values(
        ParamsCase{"LimitedTuner",
                   [](frmmain& m, frmSettings&) {
                     // Channel 0 gives -pNews and profile 1 gives -profile:DVD. The clock's
                     // 2005-12-24 20:15:00 becomes 051224_201500, so the file is
                     // 051224_201500~News~Film.mpg.
                     m.whatToRecord->cbChannel->setCurrentIndex(0);
                     m.whatToRecord->cbProfile->setCurrentIndex(1);
                     m.recordNow->limit.edDuration->setText(QStringLiteral("3600"));
                     m.whatToRecord->edFilename->setText(QStringLiteral("Film"));
                   },
                   &RecordNowFrame::cmdStart, "Direct Recording: ",
                   "-pNews -limit:3600 -profile:DVD -startr:%R/051224_201500~News~Film.mpg"},
        ParamsCase{"LimitedTunerOnBoard2",
                   [](frmmain& m, frmSettings& s) {
                     // The channel is left as loaded and still comes out as News.
                     m.whatToRecord->cbProfile->setCurrentIndex(1);
                     m.recordNow->limit.edDuration->setText(QStringLiteral("3600"));
                     m.whatToRecord->edFilename->setText(QStringLiteral("Film"));
                     s.chkMulti->setChecked(true);
                     // Index 2 gives -board:2, placed after the file name. It needs the box for
                     // several boards, as the last case shows by leaving that box alone.
                     m.whatToRecord->cbBoardMan->setCurrentIndex(2);
                   },
                   &RecordNowFrame::cmdStart, "Direct Recording: ",
                   "-pNews -limit:3600 -profile:DVD -startr:%R/051224_201500~News~Film.mpg "
                   "-board:2"},
        ParamsCase{"OneTouchComposite",
                   [](frmmain& m, frmSettings& s) {
                     // Source 1 gives -c254 in place of a preset, and "Composite" takes the
                     // channel's place in the file name.
                     m.whatToRecord->cbSource->setCurrentIndex(1);
                     // A one-touch start ignores this duration: the expected parameters have no
                     // -limit.
                     m.recordNow->limit.edDuration->setText(QStringLiteral("3600"));
                     // Format 1 puts the time last: name, source, time. The empty name field turns
                     // into "(no_name)".
                     s.cbFileNameFormat->setCurrentIndex(1);
                   },
                   &RecordNowFrame::cmdStartOTR, "One Touch Recording: ",
                   "-c254 -startr:%R/(no_name)~Composite~051224_201500.mpg"},
        ParamsCase{"UnlimitedPresetWithABlankAndExtraParameters",
                   [](frmmain& m, frmSettings& s) {
                     // This preset's name, "Sport 1", contains a blank and is passed on without
                     // quotes.
                     m.whatToRecord->cbChannel->setCurrentIndex(1);
                     m.whatToRecord->cbProfile->setCurrentIndex(4);
                     // The extra parameters go in unchanged between the profile and -startr.
                     m.whatToRecord->edAddPar->setText(QStringLiteral("-x -y"));
                     m.whatToRecord->edFilename->setText(QStringLiteral("Match"));
                     // Format 2 gives channel, name, time: Sport 1~Match~051224_201500.mpg.
                     s.cbFileNameFormat->setCurrentIndex(2);
                   },
                   &RecordNowFrame::cmdStartNoLimit, "Direct Recording: ",
                   "-pSport 1 -profile:VCD -x -y -startr:%R/Sport 1~Match~051224_201500.mpg"},
        ParamsCase{"NoLimitOfZeroAndNoBoardWithoutSeveralBoards",
                   [](frmmain& m, frmSettings&) {
                     // Source 2 gives -c255 and the name part "S-Video".
                     m.whatToRecord->cbSource->setCurrentIndex(2);
                     // A board is chosen, but the box for several boards is not checked here, so
                     // no -board may appear.
                     m.whatToRecord->cbBoardMan->setCurrentIndex(3);
                     // Zero means no limit at all: the parameter is left out and not sent as
                     // -limit:0.
                     m.recordNow->limit.edDuration->setText(QStringLiteral("0"));
                   },
                   &RecordNowFrame::cmdStart,
                   "Direct Recording: ", "-c255 -startr:%R/051224_201500~S-Video~(no_name).mpg"}),
    [](const ::testing::TestParamInfo<ParamsCase>& info) { return info.param.what; });

// Checks before the start: the message, and neither a log line nor a started program.
struct RefusalCase {
  const char* what;
  // A function and not plain text, because the paths depend on the temporary folder of the running
  // test.
  std::function<QByteArray(const RecorderWindowTest&)> settings;
  // Index chosen in the profile list once the window is open. It matters in the last case; the
  // others keep 0.
  int profile;
  // Also built from the fixture, since one of the messages contains a full path.
  std::function<QString(const RecorderWindowTest&)> message;
};

void PrintTo(const RefusalCase& c, std::ostream* os) { *os << c.what; }

class RefusalTest : public RecorderWindowTest, public ::testing::WithParamInterface<RefusalCase> {};

// Writes the settings itself instead of calling Load, which would put in the standard ones. The
// fixture's `main` therefore stays null, and the window has to be reached through forms.main.
TEST_P(RefusalTest, ShowsItsMessageAndLogsNothing) {
  const RefusalCase& c = GetParam();
  WriteFile(program->paths.SettingsFile, c.settings(*this));
  LoadMain();
  forms.main->whatToRecord->cbProfile->setCurrentIndex(c.profile);

  forms.main->recordNow->cmdStart->click();

  EXPECT_EQ(fakes.dialogs.MessageTexts(), QStringList{c.message(*this)});
  EXPECT_TRUE(fakes.processes.commandLines.isEmpty());
  // The log file must not even exist: these checks come before the line that announces a
  // recording.
  EXPECT_FALSE(QFile::exists(program->paths.LogFile));
}

// The first three cases fail on the tool or its ini file. The last has a complete tool folder and
// fails on profile 3 alone, so it shows that the profile is checked as well.
INSTANTIATE_TEST_SUITE_P(
    Checks, RefusalTest,
    ::testing::Values(
        RefusalCase{
            "NoToolChosen",
            [](const RecorderWindowTest&) { return QByteArray("[Orvex]\r\nRecordingTool=\r\n"); },
            0, [](const RecorderWindowTest&) { return kNotFound; }},
        RefusalCase{"AToolOfNeitherKind",
                    [](const RecorderWindowTest& t) {
                      // The name "recorder" is not accepted as a recording tool, and the message
                      // then names no path.
                      return RecordingSettings(t.TempPath("capture/recorder"), t.recordings);
                    },
                    0, [](const RecorderWindowTest&) { return kNotFound; }},
        RefusalCase{
            "TheToolsIniFileIsMissing",
            [](const RecorderWindowTest& t) {
              // The ini file is looked for beside the tool: for tv/OrvexRec the message names
              // tv/Orvex.ini.
              return RecordingSettings(t.TempPath("tv/OrvexRec"), t.recordings);
            },
            0, [](const RecorderWindowTest& t) { return t.TempPath("tv/Orvex.ini") + kNotFound; }},
        RefusalCase{
            "TheProfileHasNoSection",
            [](const RecorderWindowTest& t) { return RecordingSettings(t.tool, t.recordings); }, 3,
            [](const RecorderWindowTest&) { return kNoProfile; }}),
    [](const ::testing::TestParamInfo<RefusalCase>& info) { return info.param.what; });

// Preset names reach the tool without quotes, so a word in them that equals one of its options
// would be taken for that option. "Kino -stopr" is refused for this reason. "(Geo-blocked)"
// passes, because its hyphen stands inside a word.
TEST_F(RecorderWindowTest, APresetNameTheToolWouldNotGetWholeIsRefused) {
  testing::MakeToolFolder(
      programFolder, "[PRESETS]\r\nKino -stopr=471.25\r\nDas Erste HD (1080p) (Geo-blocked)=1\r\n");
  // Comes after the new presets are written, so that the window opens with these two. A preset's
  // name is the part before the equals sign.
  Load();
  main->recordNow->cmdStart->click();
  EXPECT_EQ(
      fakes.dialogs.MessageTexts(),
      QStringList{QStringLiteral(
          "The channel name \"Kino -stopr\" cannot be handed to the recording tool whole: its "
          "word \"-stopr\" is an option of the recording tool. Please, rename the preset in "
          "Orvex.ini.")});
  EXPECT_TRUE(fakes.processes.commandLines.isEmpty());

  // The fake collects messages over the whole test, so the first refusal has to go before the
  // second start is checked.
  fakes.dialogs.messages.clear();
  main->whatToRecord->cbChannel->setCurrentIndex(1);
  main->recordNow->cmdStartNoLimit->click();
  EXPECT_TRUE(fakes.dialogs.messages.isEmpty());
  // An assertion that ends the test, because the next line reads element 0.
  ASSERT_EQ(fakes.processes.commandLines.size(), 1);
  // The blank in front and the option right behind show that the name arrives whole and unquoted.
  EXPECT_TRUE(fakes.processes.commandLines[0].contains(
      QStringLiteral(" -pDas Erste HD (1080p) (Geo-blocked) -startr:")));
}

// Clicks the same start twice, first answered with No and then with Yes. The file, the log and the
// list of started programs must be untouched after the No.
TEST_F(RecorderWindowTest, AnExistingFileIsOverwrittenOnlyOnYes) {
  Load();
  // Exactly the name a start with an empty name field produces at the fixture's time. With any
  // other name no question would come up.
  const QString file = Recording(QStringLiteral("051224_201500~News~(no_name).mpg"));
  WriteFile(file, "old recording");

  fakes.dialogs.messageAnswers = {MessageAnswer::No};
  main->recordNow->cmdStart->click();
  ASSERT_EQ(fakes.dialogs.messages.size(), 1);
  // A reference into the list of messages, so it is read before the second click adds to that
  // list.
  const platform::MessageBoxRequest& question = fakes.dialogs.messages[0];
  EXPECT_EQ(question.text, QStringLiteral("File already exists. Overwrite?"));
  EXPECT_EQ(question.buttons, MessageButtons::YesNo);
  EXPECT_EQ(question.icon, MessageIcon::Question);
  // With No as the default button, a hasty Enter keeps the old recording.
  EXPECT_EQ(question.defaultButton, MessageAnswer::No);
  EXPECT_TRUE(fakes.processes.commandLines.isEmpty());
  EXPECT_FALSE(QFile::exists(program->paths.LogFile));
  EXPECT_EQ(FileLines(file), QStringList{QStringLiteral("old recording")});

  fakes.dialogs.messageAnswers = {MessageAnswer::Yes};
  main->recordNow->cmdStart->click();
  EXPECT_EQ(fakes.processes.commandLines.size(), 1);
  // The start line and the three end lines. The refused first click has added nothing.
  EXPECT_EQ(LogTexts().size(), 4);
}

// These two failures come after the start line is logged, unlike the checks in RefusalTest. The
// log therefore gets five lines: the start, the reason and the three end lines.
TEST_F(RecorderWindowTest, RefusalsOfTheRecorderLogTheirReasonAndTheEnd) {
  Load();
  // No duration is set in this test, so 3600 is what the window holds after Load.
  const QString started = QStringLiteral("Direct Recording: -pNews -limit:3600 -startr:") +
                          Recording(QStringLiteral("051224_201500~News~(no_name).mpg"));

  // Another instance holds the recording mutex.
  platform::NamedMutexResult other = fakes.namedMutexes.Create(QStringLiteral("OrvexStartRec"));
  main->recordNow->cmdStart->click();
  EXPECT_EQ(fakes.dialogs.MessageTexts(), QStringList{kAnotherInstance});
  EXPECT_TRUE(fakes.processes.commandLines.isEmpty());
  EXPECT_EQ(LogTexts(),
            QStringList({started, "Recording failed: " + kAnotherInstance}) + EndLines());
  // Gives the name free. Otherwise the second start would be refused for the same reason and not
  // reach the tool.
  other.handle.reset();

  // The tool cannot be started: the mutex is given back.
  QFile::remove(program->paths.LogFile);
  fakes.dialogs.messages.clear();
  // The script is chosen by a part of the command line, so "-startr:" covers the recording and
  // leaves a stop command alone.
  fakes.processes.Script(QStringLiteral("-startr:"), Runs(FakeProgram::Run::NotStartable));
  main->recordNow->cmdStart->click();
  EXPECT_EQ(fakes.dialogs.MessageTexts(), QStringList{kCannotExecute});
  EXPECT_EQ(LogTexts(), QStringList({started, "Recording failed: " + kCannotExecute}) + EndLines());
  // Were it still held, the next start would be refused like the first one above.
  EXPECT_FALSE(fakes.namedMutexes.Held(QStringLiteral("OrvexStartRec")));
  EXPECT_FALSE(program->recording.recorder.Recording);
  EXPECT_TRUE(main->recordNow->cmdStart->isEnabled());
}

// Two programs are involved: the start click waits for the recording, and Stop, clicked during
// that wait, runs the tool again with -stopr. The recording ends when that second run makes the
// first one finish.
TEST_F(RecorderWindowTest, StopEndsTheRecordingThroughTheStopCommand) {
  Load();
  fakes.processes.Script(QStringLiteral("-startr:"), Runs(FakeProgram::Run::UntilFinished));
  // Ending the recording program is what lets the waiting start click return.
  fakes.processes.Script(QStringLiteral("-stopr"), ExitsAfter([this] {
                           fakes.processes.Find(QStringLiteral("-startr:"))->Finish();
                         }));
  // Starts as false, so the check after the click also proves that the queued action ran.
  bool heldWhileRecording = false;
  // Queued before the click that blocks. Capturing locals by reference works because they outlive
  // that click.
  DuringRecording([&] {
    heldWhileRecording = fakes.namedMutexes.Held(QStringLiteral("OrvexStartRec"));
    EXPECT_TRUE(program->recording.recorder.Recording);
    EXPECT_TRUE(main->tmrSecond->isActive());
    main->recordNow->cmdStop->click();
  });
  main->recordNow->cmdStartNoLimit->click();

  ASSERT_EQ(fakes.processes.commandLines.size(), 2);
  // The stop command carries the single option and none of the recording's parameters.
  EXPECT_EQ(fakes.processes.commandLines[1], tool + QStringLiteral(" -stopr"));
  EXPECT_TRUE(heldWhileRecording);
  EXPECT_FALSE(fakes.namedMutexes.Held(QStringLiteral("OrvexStartRec")));
  EXPECT_FALSE(program->recording.recorder.Recording);
  // Set by Stop and used up by the exit action of that recording.
  EXPECT_FALSE(program->power.SkipExitActionOnce);
  EXPECT_FALSE(main->tmrSecond->isActive());
  EXPECT_TRUE(main->recordNow->cmdStart->isEnabled());
  EXPECT_FALSE(main->recordNow->cmdStop->isEnabled());
  // The usual four lines: stopping by hand adds no line of its own.
  EXPECT_EQ(LogTexts().size(), 4);
}

// A failed stop command shows its message and changes nothing else. The recorder stays in its
// recording state until the tool ends by itself.
TEST_F(RecorderWindowTest, AStopCommandThatCannotStartLeavesTheRecordingRunning) {
  Load();
  fakes.processes.Script(QStringLiteral("-startr:"), Runs(FakeProgram::Run::UntilFinished));
  fakes.processes.Script(QStringLiteral("-stopr"), Runs(FakeProgram::Run::NotStartable));
  DuringRecording([&] {
    main->recordNow->cmdStop->click();
    EXPECT_EQ(fakes.dialogs.MessageTexts(), QStringList{kCannotExecute});
    EXPECT_TRUE(program->recording.recorder.Recording);
    // The stop command did not end the program, so the test must, or the start click would go on
    // waiting.
    fakes.processes.Find(QStringLiteral("-startr:"))->Finish();
  });
  main->recordNow->cmdStart->click();
  EXPECT_FALSE(program->recording.recorder.Recording);
}

// Each press during a one-touch recording moves its length one step on, from 0 to 1 and then to 15
// minutes. The running program is not restarted.
TEST_F(RecorderWindowTest, TheOneTouchButtonStepsTheRunningOneTouchRecording) {
  Load();
  fakes.processes.Script(QStringLiteral("-startr:"), Runs(FakeProgram::Run::UntilFinished));
  // The start must replace this value: the first entry in `seen` is "0".
  main->recordNow->limit.edDuration->setText(QStringLiteral("3600"));
  QStringList seen;
  DuringRecording([&] {
    // One-touch is the one kind of recording that keeps its own start button enabled, since
    // further presses set the length.
    EXPECT_TRUE(main->recordNow->cmdStartOTR->isEnabled());
    EXPECT_FALSE(main->recordNow->cmdStart->isEnabled());
    seen << main->recordNow->limit.edDuration->text();
    for (int press = 0; press < 2; ++press) {
      main->recordNow->cmdStartOTR->click();
      // Minutes and seconds have to agree: "1/60" after the first press, "15/900" after the
      // second.
      seen << main->recordNow->limit.edDurationM->text() + QLatin1Char('/') +
                  main->recordNow->limit.edDuration->text();
    }
    // The end is reckoned from the start of the recording with the 900 seconds of the last press.
    EXPECT_EQ(program->recording.recorder.RecEnd,
              RecordingEnd(program->recording.recorder.RecStart, 900));
    fakes.processes.Find(QStringLiteral("-startr:"))->Finish();
  });
  main->recordNow->cmdStartOTR->click();

  EXPECT_EQ(seen, (QStringList{"0", "1/60", "15/900"}));
  // The presses changed the planned end without giving the tool another command.
  EXPECT_EQ(fakes.processes.commandLines.size(), 1);
  EXPECT_EQ(program->recording.recorder.RecStart, QTime(20, 15, 0));
}

// A countdown leaves minutes the spinner cannot take, such as "0.02" after two seconds.
TEST_F(RecorderWindowTest, TheOneTouchStartShowsItsZeroMinutesWhateverTheFieldHeld) {
  Load();
  // Brings the spinner to 0 first. The "0.02" that follows is text it cannot take, so its value
  // stays 0.
  main->recordNow->limit.edDurationM->setText(QStringLiteral("0"));
  main->recordNow->limit.edDurationM->setText(QStringLiteral("0.02"));
  // Spinner and field now disagree. A start that counted on a change of the spinner's value to
  // refresh the field would leave "0.02" standing.
  ASSERT_EQ(main->recordNow->limit.udnDurationM->value(), 0);

  main->recordNow->cmdStartOTR->click();

  EXPECT_EQ(main->recordNow->limit.edDurationM->text(), QStringLiteral("0"));
  EXPECT_EQ(main->recordNow->limit.edDuration->text(), QStringLiteral("0"));
  // The button's caption follows the minutes too; "&" marks its shortcut letter.
  EXPECT_EQ(main->recordNow->cmdStart->text(), QStringLiteral("&Record 0 minutes"));
}

// A limited recording has its length from the start, so there are no steps to press through. The
// test also follows the Minimize setting: the window is minimized while recording and restored
// afterwards.
TEST_F(RecorderWindowTest, DuringALimitedRecordingTheOneTouchButtonIsDisabled) {
  Load("Minimize=1\r\n");
  fakes.processes.Script(QStringLiteral("-startr:"), Runs(FakeProgram::Run::UntilFinished));
  DuringRecording([&] {
    EXPECT_FALSE(main->recordNow->cmdStartOTR->isEnabled());
    EXPECT_TRUE(main->isMinimized());
    fakes.processes.Find(QStringLiteral("-startr:"))->Finish();
  });
  main->recordNow->cmdStart->click();
  EXPECT_FALSE(main->isMinimized());
  EXPECT_TRUE(main->recordNow->cmdStartOTR->isEnabled());
}

// Sets the recorder's flags by hand and lets UpdateRecordingControls derive the controls, without
// starting a program. Start needs an idle recorder, Stop a running one, and the one-touch button
// works in the idle and one-touch states.
TEST_F(RecorderWindowTest, ControlsFollowTheRecorderState) {
  Load();
  // Each row holds the four flags, then the expected state of four buttons, then of three
  // indicators. A scheduled recording lights none of these three.
  const struct {
    const char* what;
    bool recording, oneTouch, limited, scheduled;
    bool start, startNoLimit, startOtr, stop;
    bool indOtr, indRecLim, indRec;
  } cases[] = {
      {"idle", false, false, false, false, true, true, true, false, false, false, false},
      {"limited", true, false, true, false, false, false, false, true, false, true, false},
      {"unlimited", true, false, false, false, false, false, false, true, false, false, true},
      {"one-touch", true, true, false, false, false, false, true, true, true, false, false},
      {"scheduled", true, false, false, true, false, false, false, true, false, false, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    RecorderState& state = program->recording.recorder;
    state.Recording = c.recording;
    state.OneTouch = c.oneTouch;
    state.Limited = c.limited;
    state.Scheduled = c.scheduled;
    main->recordNow->UpdateRecordingControls();
    EXPECT_EQ(main->recordNow->cmdStart->isEnabled(), c.start);
    EXPECT_EQ(main->recordNow->cmdStartNoLimit->isEnabled(), c.startNoLimit);
    EXPECT_EQ(main->recordNow->cmdStartOTR->isEnabled(), c.startOtr);
    EXPECT_EQ(main->recordNow->cmdStop->isEnabled(), c.stop);
    // Asks whether the label would show if the main window did, so the result does not depend on
    // the window being on screen.
    EXPECT_EQ(main->recordNow->lblIndOTR->isVisibleTo(main), c.indOtr);
    EXPECT_EQ(main->recordNow->lblIndRecLim->isVisibleTo(main), c.indRecLim);
    EXPECT_EQ(main->recordNow->lblIndRec->isVisibleTo(main), c.indRec);
    EXPECT_EQ(main->tmrSecond->isActive(), c.recording);
  }
  // The last row leaves the recorder marked as recording and tmrSecond running. Both are cleared
  // so that the window is taken down in the idle state.
  program->recording.recorder = {};
  main->recordNow->UpdateRecordingControls();
}

}  // namespace
}  // namespace orvex
