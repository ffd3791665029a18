/*
 * Checks how a filled-in schedule form becomes jobs: each accepted occurrence gets an information
 * file and a line on jt's standard input, and refusals, failures and warnings reach the user as
 * messages or notices. Tests fill the form, queue dialog answers and script the fake jt first,
 * then add the task through the toolbar or AddTaskFromMain and compare the recorded processes,
 * dialogs and files. An information file is written before jt starts and must be gone, or back to
 * its old content, when jt fails. Starts are judged against a fake clock at 2005-12-24 19:00.
 */
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QListWidget>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <array>

#include "rules/scheduling/add_job.h"
#include "scheduling_window_fixture.h"
#include "widgets/up_down.h"
#include "windows/app/settings_window.h"
#include "windows/scheduling/task_list_window.h"

namespace orvex {
namespace {

using platform::FakeProgram;
using platform::MessageAnswer;
using platform::MessageButtons;
using platform::MessageIcon;
using testing::SchedulingWindowTest;

const QString kSeriesQuestion =
    QStringLiteral("You are about to schedule multiple tasks. Continue?");

class AddTaskWindowTest : public SchedulingWindowTest {
 protected:
  // The job names of the job-tool lines started so far; each line went to jt's standard input.
  QStringList JobNames() const {
    QStringList names;
    for (const auto& started : fakes.processes.started) {
      EXPECT_TRUE(started->options.commandLineOnStdin);
      // The search runs from the end, so earlier text that happens to hold the same switch cannot
      // cut the name; 6 is the length of the switch with its two spaces. If it is missing, the
      // index is -1 and the wrong piece fails the comparison in the caller.
      const qsizetype saj = started->commandLine.lastIndexOf(QStringLiteral(" /saj "));
      names << started->commandLine.mid(saj + 6);
    }
    return names;
  }

  // Builds the whole line that jt must receive, so a change in the order, spacing or quoting of
  // its switches fails the callers. The date goes in as month/day/year and the time without
  // seconds; the stem names both the information file and the job.
  QString JobLine(const QString& stem, const QString& startDate, const QString& startTime) const {
    return QStringLiteral("jt.exe /sj applicationname=\"") + programFolder +
           QStringLiteral("/orvex-start\"/sj workingdirectory=\"") + programFolder +
           QStringLiteral("\" parameters=\"/sched ") + InfoPath(stem) +
           QStringLiteral(
               "\" DeleteWhenDone=1 SystemRequired=1 /ctj disabled=0 type=once "
               "startdate=") +
           startDate + QStringLiteral(" starttime=") + startTime +
           QStringLiteral(" /sc \"tv\" \"pw\" /saj ") + stem + QStringLiteral(".job");
  }

  // The position counts from 1, so 2 is the action at index 1, and it must lie within the
  // toolbar's actions. A failed assertion leaves only this helper.
  void ClickToolbar(int position) {
    QAction* action = main->tbMain->actions().at(position - 1);
    auto* button = qobject_cast<QToolButton*>(main->tbMain->widgetForAction(action));
    ASSERT_NE(button, nullptr);
    button->click();
  }
};

TEST_F(AddTaskWindowTest, OnceSendsTheJobLineToJtAndWritesTheInfoFile) {
  Load();
  FillTask();

  ClickToolbar(2);

  EXPECT_TRUE(fakes.dialogs.messages.isEmpty())
      << fakes.dialogs.MessageTexts().join('|').toStdString();
  // The stem is the start as yymmdd_hhmmss, then the two names joined by tildes, with spaces
  // turned into underscores; the recording's own file name keeps the space.
  const QString stem = QStringLiteral("051224_201500~News~Late_News");
  ASSERT_EQ(fakes.processes.started.size(), 1);
  EXPECT_TRUE(fakes.processes.started[0]->options.commandLineOnStdin);
  EXPECT_EQ(fakes.processes.started[0]->commandLine,
            JobLine(stem, QStringLiteral("12/24/2005"), QStringLiteral("20:15")));
  const QString recording = recordings + QStringLiteral("/051224_201500~News~Late News.mpg");
  // Compared line by line, since the meaning of an entry lies in its position; the next test picks
  // entries by index from the same order. 20:15 plus 1800 seconds gives the end at 20:45.
  EXPECT_EQ(FileLines(InfoPath(stem)), (QStringList{"-pNews -limit:1800 -startr:" + recording,
                                                    "0",
                                                    "0",
                                                    "0",
                                                    "Late News",
                                                    "0",
                                                    "0",
                                                    "",
                                                    "2005",
                                                    "12",
                                                    "24",
                                                    "20",
                                                    "15",
                                                    "20:15",
                                                    "1800",
                                                    "051224_201500~News",
                                                    stem + ".job",
                                                    "(default)",
                                                    "(unused)",
                                                    "2005-12-24",
                                                    "20:15",
                                                    "2005-12-24",
                                                    "20:45",
                                                    "-1",
                                                    "1800",
                                                    "0"}));
  // The inventory is read again after the task was made.
  ASSERT_EQ(forms.inf()->lbInf->count(), 1);
  EXPECT_EQ(forms.inf()->lbInf->item(0)->text(), QStringLiteral("051224_201500~News"));
  EXPECT_EQ(program->scheduling.tasks.records[0].InfoPath, InfoPath(stem));
}

// The additions move the start and lengthen the recording: 20:15 less 5 minutes is 20:10, 1800 +
// 300 + 600 seconds make 2700, and 45 minutes from 20:10 end at 20:55.
TEST_F(AddTaskWindowTest, WithAdditionalTimeStartsEarlierAndRecordsLonger) {
  Load();
  FillTask();
  ASSERT_EQ(main->schedule->edAddBefore->text(), QStringLiteral("05"));
  ASSERT_EQ(main->schedule->edAddAfter->text(), QStringLiteral("10"));

  ClickToolbar(3);

  const QString stem = QStringLiteral("051224_201000~News~Late_News");
  ASSERT_EQ(fakes.processes.started.size(), 1);
  EXPECT_EQ(fakes.processes.started[0]->commandLine,
            JobLine(stem, QStringLiteral("12/24/2005"), QStringLiteral("20:10")));
  const QStringList lines = FileLines(InfoPath(stem));
  ASSERT_EQ(lines.size(), 26);
  EXPECT_TRUE(lines[0].startsWith(QStringLiteral("-pNews -limit:2700 -startr:")));
  // The additions are stored as the fields show them, leading zero included; without additional
  // time both entries are 0.
  EXPECT_EQ(lines.mid(5, 2), (QStringList{"05", "10"}));
  EXPECT_EQ(lines[13], QStringLiteral("20:10"));
  EXPECT_EQ(lines[14], QStringLiteral("2700"));
  // This entry keeps the programme's own start, 20:15, although the stem carries the earlier
  // 20:10; likewise entry 24 keeps the 1800 seconds without the additions.
  EXPECT_EQ(lines[15], QStringLiteral("051224_201500~News"));
  EXPECT_EQ(lines.mid(19, 4), (QStringList{"2005-12-24", "20:10", "2005-12-24", "20:55"}));
  EXPECT_EQ(lines[24], QStringLiteral("1800"));
}

struct SeriesCase {
  // Also the last part of the test's name, so it must be unique in the suite and hold only
  // letters, digits or underscores.
  const char* what;
  // A pointer to member, because the cases are built before a frame exists; the test applies it to
  // its own main window.
  QRadioButton* ScheduleFrame::*option;
  // The number of days, weeks or months to go through, not of jobs made: unticked weekdays use it
  // up too.
  const char* count;
  std::array<bool, 7> weekdays;  // Monday first
  const char* day;
  const char* month;
  const char* year;
  QStringList stamps;                   // the jobs made, by their stamps
  std::array<const char*, 3> lastDate;  // the last-date labels
};

// gtest finds this by the type's namespace and prints the name; without it a failing case would be
// shown as raw bytes.
void PrintTo(const SeriesCase& series, std::ostream* out) { *out << series.what; }

const std::array<bool, 7> kWorkdays{true, true, true, true, true, false, false};
const std::array<bool, 7> kWorkdaysAndSaturday{true, true, true, true, true, true, false};
const std::array<bool, 7> kNoDay{};

// The parameter comes in through the interface class, since AddTaskWindowTest already derives from
// gtest's Test and a second such base would clash.
class SeriesTest : public AddTaskWindowTest, public ::testing::WithParamInterface<SeriesCase> {};

TEST_P(SeriesTest, AsksOnceAndMakesOneJobPerRecordedOccurrence) {
  const SeriesCase& series = GetParam();
  Load();
  FillTask(series.day, series.month, series.year);
  (main->schedule->*series.option)->setChecked(true);
  const std::array<QCheckBox*, 7> boxes{main->schedule->chkMonday,    main->schedule->chkTuesday,
                                        main->schedule->chkWednesday, main->schedule->chkThursday,
                                        main->schedule->chkFriday,    main->schedule->chkSaturday,
                                        main->schedule->chkSunday};
  // Every box is set, ticked or not, so no state from loading remains. The weekly and monthly
  // cases clear all seven and still get their jobs, so the boxes do not limit those series.
  for (std::size_t day = 0; day < boxes.size(); ++day) boxes[day]->setChecked(series.weekdays[day]);
  main->schedule->edRecurringNumber->setText(QLatin1String(series.count));
  // One answer is enough, as the series is confirmed once and not per job, even when it ends up
  // with no job.
  fakes.dialogs.messageAnswers = {MessageAnswer::Yes};

  main->schedule->AddTaskFromMain(false);

  ASSERT_EQ(fakes.dialogs.messages.size(), 1)
      << fakes.dialogs.MessageTexts().join('|').toStdString();
  const platform::MessageBoxRequest& question = fakes.dialogs.messages[0];
  EXPECT_EQ(question.text, kSeriesQuestion);
  EXPECT_EQ(question.buttons, MessageButtons::YesNo);
  EXPECT_EQ(question.icon, MessageIcon::Question);
  EXPECT_EQ(question.defaultButton, MessageAnswer::No);
  QStringList expected;
  QStringList infoFiles;
  for (const QString& stamp : series.stamps) {
    expected << stamp + QStringLiteral("~News~Late_News.job");
    infoFiles << stamp + QStringLiteral("~News~Late_News.inf");
  }
  EXPECT_EQ(JobNames(), expected);
  EXPECT_EQ(InfoFiles(), infoFiles);
  EXPECT_EQ(forms.inf()->lbInf->count(), series.stamps.size());
  // The first-date label keeps the entered date even when its weekday is not ticked and gets no
  // job.
  EXPECT_EQ(main->schedule->lblFirstDay->text(), QLatin1String(series.day));
  EXPECT_EQ(main->schedule->lblLastDay->text(), QLatin1String(series.lastDate[0]));
  EXPECT_EQ(main->schedule->lblLastMonth->text(), QLatin1String(series.lastDate[1]));
  EXPECT_EQ(main->schedule->lblLastYear->text(), QLatin1String(series.lastDate[2]));
}

// 24 December 2005 is a Saturday, so seven days reach the 30th: with workdays ticked, the 24th and
// 25th drop out and five jobs remain; with Saturday, six. The last-date labels follow the count
// and not the ticked days, so they show the 30th even with no day ticked. The last date is the
// start plus count - 1 steps: three weeks give 7 January, and a count of 0 goes one week back to
// the 17th. Monthly steps are shortened to the month's end, so 31 January gives 28 February and
// then 31 March.
INSTANTIATE_TEST_SUITE_P(
    Series, SeriesTest,
    ::testing::Values(SeriesCase{"DailyOnWorkdaysFromASaturday",
                                 &ScheduleFrame::optDaily,
                                 "7",
                                 kWorkdays,
                                 "24",
                                 "12",
                                 "05",
                                 {"051226_201500", "051227_201500", "051228_201500",
                                  "051229_201500", "051230_201500"},
                                 {"30", "12", "05"}},
                      SeriesCase{"DailyWithSaturday",
                                 &ScheduleFrame::optDaily,
                                 "7",
                                 kWorkdaysAndSaturday,
                                 "24",
                                 "12",
                                 "05",
                                 {"051224_201500", "051226_201500", "051227_201500",
                                  "051228_201500", "051229_201500", "051230_201500"},
                                 {"30", "12", "05"}},
                      SeriesCase{"DailyWithoutAnyDay",
                                 &ScheduleFrame::optDaily,
                                 "7",
                                 kNoDay,
                                 "24",
                                 "12",
                                 "05",
                                 {},
                                 {"30", "12", "05"}},
                      SeriesCase{"WeeklyAcrossTheNewYear",
                                 &ScheduleFrame::optWeekly,
                                 "3",
                                 kNoDay,
                                 "24",
                                 "12",
                                 "05",
                                 {"051224_201500", "051231_201500", "060107_201500"},
                                 {"07", "01", "06"}},
                      SeriesCase{"Monthly",
                                 &ScheduleFrame::optMonthly,
                                 "3",
                                 kNoDay,
                                 "15",
                                 "01",
                                 "06",
                                 {"060115_201500", "060215_201500", "060315_201500"},
                                 {"15", "03", "06"}},
                      SeriesCase{
                          "MonthlyFromThe31st",
                          &ScheduleFrame::optMonthly,
                          "4",
                          kNoDay,
                          "31",
                          "01",
                          "06",
                          // Each job k months after the start; the preview shows the last one.
                          {"060131_201500", "060228_201500", "060331_201500", "060430_201500"},
                          {"30", "04", "06"}},
                      SeriesCase{"NoOccurrences",
                                 &ScheduleFrame::optWeekly,
                                 "0",
                                 kNoDay,
                                 "24",
                                 "12",
                                 "05",
                                 {},
                                 {"17", "12", "05"}}),
    [](const ::testing::TestParamInfo<SeriesCase>& info) { return info.param.what; });

TEST_F(AddTaskWindowTest, ASeriesAnsweredNoMakesNothing) {
  Load();
  FillTask();
  main->schedule->optWeekly->setChecked(true);
  main->schedule->edRecurringNumber->setText(QStringLiteral("3"));
  fakes.dialogs.messageAnswers = {MessageAnswer::No};

  main->schedule->AddTaskFromMain(false);

  EXPECT_EQ(fakes.dialogs.MessageTexts(), QStringList{kSeriesQuestion});
  EXPECT_TRUE(fakes.processes.started.isEmpty());
  EXPECT_TRUE(InfoFiles().isEmpty());
}

TEST_F(AddTaskWindowTest, AJobToolThatCannotStartLeavesNoInfoFile) {
  Load();
  FillTask();
  FakeProgram missing;
  missing.run = FakeProgram::Run::NotStartable;
  fakes.processes.Script(QStringLiteral("jt.exe"), missing);
  main->schedule->optDaily->setChecked(true);
  main->schedule->chkSaturday->setChecked(true);
  main->schedule->chkMonday->setChecked(true);
  // Three days from Saturday the 24th include the unticked Sunday, which leaves two attempts.
  main->schedule->edRecurringNumber->setText(QStringLiteral("3"));
  fakes.dialogs.messageAnswers = {MessageAnswer::Yes};
  program->EnableMainTimer();

  main->schedule->AddTaskFromMain(false);

  // Each occurrence tries on its own: Saturday and Monday.
  EXPECT_EQ(fakes.dialogs.MessageTexts(),
            (QStringList{kSeriesQuestion, kJobToolMissingMessage, kJobToolMissingMessage}));
  EXPECT_EQ(fakes.processes.commandLines.size(), 2);
  EXPECT_TRUE(InfoFiles().isEmpty());
  EXPECT_TRUE(main->tmrMain->isActive());
}

TEST_F(AddTaskWindowTest, AJobThatJtRefusesLeavesNoInfoFileAndSaysWhy) {
  Load();
  FillTask();
  FakeProgram refusing;
  // Here jt starts and then fails, unlike a jt that cannot start at all; its error output carries
  // the reason.
  refusing.exitCode = 1;
  refusing.errorOutput = QStringLiteral(
      "jt: no scheduler runs the job: the user's service manager does not answer and atd is not "
      "running\n");
  fakes.processes.Script(QStringLiteral("jt.exe"), refusing);

  main->schedule->AddTaskFromMain(false);

  ASSERT_EQ(fakes.processes.started.size(), 1);
  // Without captured error output the message would have no reason to show; the jt: prefix and the
  // line end are left out of it.
  EXPECT_TRUE(fakes.processes.started[0]->options.captureErrorOutput);
  EXPECT_EQ(fakes.dialogs.MessageTexts(),
            (QStringList{"Could not add the task: no scheduler runs the job: the user's service "
                         "manager does not answer and atd is not running"}));
  EXPECT_TRUE(InfoFiles().isEmpty());
}

// Both adds share one information file, so a refusal must leave the bytes of the first task in
// place; deleting the file, as for a new task, would lose it.
TEST_F(AddTaskWindowTest, ARefusedReAddLeavesTheTaskOfTheSameNameAsItWas) {
  Load();
  FillTask();
  // The two adds use different profiles, so that a file rewritten by the refused one would not
  // match the kept bytes.
  main->whatToRecord->cbProfile->setCurrentIndex(1);
  main->schedule->AddTaskFromMain(false);
  ASSERT_EQ(InfoFiles().size(), 1);
  const QString info = program->paths.InfoFolder + QLatin1Char('/') + InfoFiles()[0];
  QFile first(info);
  ASSERT_TRUE(first.open(QIODevice::ReadOnly));
  const QByteArray kept = first.readAll();
  first.close();

  // The same names with another profile, refused by the job tool.
  FakeProgram refusing;
  refusing.exitCode = 1;
  refusing.errorOutput = QStringLiteral("jt: daemon-reload failed\n");
  fakes.processes.Script(QStringLiteral("jt.exe"), refusing);
  main->whatToRecord->cbProfile->setCurrentIndex(0);
  main->schedule->AddTaskFromMain(false);

  EXPECT_EQ(fakes.dialogs.MessageTexts(),
            QStringList{"Could not add the task: daemon-reload failed"});
  QFile second(info);
  ASSERT_TRUE(second.open(QIODevice::ReadOnly));
  EXPECT_EQ(second.readAll(), kept);
}

TEST_F(AddTaskWindowTest, TasksThatWillNotWakeThePcAreKeptAndSaidSoOncePerRun) {
  Load();
  FillTask();
  FakeProgram registeredWithoutWakeUp;
  // The exit code stays at its default, so the add counts as done and the error output is only a
  // warning: it goes to the notices and not to the messages.
  registeredWithoutWakeUp.errorOutput = QStringLiteral(
      "jt: the job is registered, but it will not wake the PC: the user's service manager may "
      "not set wake alarms (systemd before 254). Run scripts/install-wake.sh once as root to "
      "allow it.\n");
  fakes.processes.Script(QStringLiteral("jt.exe"), registeredWithoutWakeUp);

  main->schedule->AddTaskFromMain(false);
  // Another hour gives another stem, so the second task gets its own file; the same warning is not
  // shown again.
  main->schedule->edHour->setText(QStringLiteral("22"));
  main->schedule->AddTaskFromMain(false);

  EXPECT_EQ(fakes.processes.started.size(), 2);
  EXPECT_EQ(InfoFiles().size(), 2);
  ASSERT_EQ(fakes.dialogs.notices.size(), 1);
  EXPECT_EQ(fakes.dialogs.notices[0].text,
            QStringLiteral("The task was added, but it will not wake the PC: the user's service "
                           "manager may not set wake alarms (systemd before 254). Run "
                           "scripts/install-wake.sh once as root to allow it."));
  EXPECT_EQ(fakes.dialogs.notices[0].icon, MessageIcon::Information);
  EXPECT_TRUE(fakes.dialogs.messages.isEmpty());
}

// The clock stands at 2005-12-24 19:00.
TEST_F(AddTaskWindowTest, AStartThatHasPassedIsRefusedAndASeriesNamesTheOccurrence) {
  Load();
  FillTask("24", "12", "05");
  main->schedule->edHour->setText(QStringLiteral("18"));
  main->schedule->edMin->setText(QStringLiteral("59"));
  main->schedule->AddTaskFromMain(false);
  EXPECT_EQ(fakes.dialogs.MessageTexts(),
            (QStringList{"The recording would start at 2005-12-24 18:59, which has already "
                         "passed. To record a programme that is already running, use \"Record "
                         "now\"."}));
  EXPECT_TRUE(fakes.processes.started.isEmpty());
  EXPECT_TRUE(InfoFiles().isEmpty());

  // Daily from yesterday: only the first of three has passed; the others are made.
  fakes.dialogs.messages.clear();
  // FillTask puts the hour and minute back to 20:15. Of 23, 24 and 25 December, only the 23rd at
  // 20:15 lies before 19:00 on the 24th.
  FillTask("23", "12", "05");
  main->schedule->optDaily->setChecked(true);
  for (QCheckBox* day :
       {main->schedule->chkMonday, main->schedule->chkTuesday, main->schedule->chkWednesday,
        main->schedule->chkThursday, main->schedule->chkFriday, main->schedule->chkSaturday,
        main->schedule->chkSunday})
    day->setChecked(true);
  main->schedule->edRecurringNumber->setText(QStringLiteral("3"));
  fakes.dialogs.messageAnswers = {MessageAnswer::Yes};
  main->schedule->AddTaskFromMain(false);
  // The question and one refusal: a passed occurrence does not stop the ones after it.
  ASSERT_EQ(fakes.dialogs.messages.size(), 2);
  EXPECT_TRUE(fakes.dialogs.messages[1].text.startsWith(
      QStringLiteral("Occurrence 1 of 3: The recording would start at 2005-12-23 20:15,")));
  EXPECT_EQ(fakes.processes.started.size(), 2);
}

TEST_F(AddTaskWindowTest, TheMainTimerIsOffWhileTheInfoFileIsWrittenAndJtStarted) {
  Load();
  FillTask();
  // Turned on first, or the timer would be off in any case and the check would mean nothing.
  program->EnableMainTimer();
  const QString stem = QStringLiteral("051224_201500~News~Late_News");
  bool timerWasOff = false;
  bool infoFileWasThere = false;
  FakeProgram jt;
  // Runs inside AddTaskFromMain as jt starts, when the information file named in the job line must
  // already be there.
  jt.onStart = [&] {
    timerWasOff = !forms.main->tmrMain->isActive();
    infoFileWasThere = QFile::exists(InfoPath(stem));
  };
  fakes.processes.Script(QStringLiteral("jt.exe"), jt);

  main->schedule->AddTaskFromMain(false);

  ASSERT_EQ(fakes.processes.commandLines.size(), 1);
  EXPECT_TRUE(timerWasOff);
  EXPECT_TRUE(infoFileWasThere);
  EXPECT_TRUE(main->tmrMain->isActive());
}

TEST_F(AddTaskWindowTest, AnInfoFileThatCannotBeWrittenStartsNoJobAndLeavesNoFile) {
  Load();
  FillTask();
  program->EnableMainTimer();
  // With the folder gone the file cannot be created; the program must not make the folder anew,
  // and must turn the timer on again.
  ASSERT_TRUE(QDir(program->paths.InfoFolder).removeRecursively());

  main->schedule->AddTaskFromMain(false);

  EXPECT_EQ(fakes.dialogs.MessageTexts(),
            QStringList{kInfoFileNotWrittenPrefix +
                        InfoPath(QStringLiteral("051224_201500~News~Late_News"))});
  EXPECT_TRUE(fakes.processes.commandLines.isEmpty());
  EXPECT_FALSE(QFileInfo::exists(program->paths.InfoFolder));
  EXPECT_TRUE(main->tmrMain->isActive());
}

TEST_F(AddTaskWindowTest, ALinkInTheInfoFilesPlaceIsNotWrittenThroughAndStartsNoJob) {
  Load();
  FillTask();
  const QString infoPath = InfoPath(QStringLiteral("051224_201500~News~Late_News"));
  const QString target = temp.filePath(QStringLiteral("elsewhere"));
  WriteFile(target, "precious");
  // The link stands at the exact path the task will use. It must be neither followed nor replaced
  // nor removed: the checks want the link still there and its target unchanged.
  ASSERT_TRUE(QFile::link(target, infoPath));

  main->schedule->AddTaskFromMain(false);

  EXPECT_EQ(fakes.dialogs.MessageTexts(), QStringList{kInfoFileNotWrittenPrefix + infoPath});
  EXPECT_TRUE(fakes.processes.commandLines.isEmpty());
  EXPECT_TRUE(QFileInfo(infoPath).isSymLink());
  QFile file(target);
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  EXPECT_EQ(file.readAll(), QByteArray("precious"));
}

TEST_F(AddTaskWindowTest, TheLogHoldsNeitherThePasswordNorTheJobToolLine) {
  Load();
  FillTask();
  const QString password = QStringLiteral("S3cr3t-pw");
  forms.settings()->edPassword->setText(password);
  main->schedule->optDaily->setChecked(true);
  // The two days of the series are Saturday the 24th and Sunday the 25th, so both must be ticked
  // to get two job lines.
  for (QCheckBox* box : {main->schedule->chkSaturday, main->schedule->chkSunday})
    box->setChecked(true);
  main->schedule->edRecurringNumber->setText(QStringLiteral("2"));
  fakes.dialogs.messageAnswers = {MessageAnswer::Yes};

  main->schedule->AddTaskFromMain(true);

  ASSERT_EQ(fakes.processes.commandLines.size(), 2);
  // Shows that the password really passed through the job line; otherwise its absence from the log
  // would prove nothing.
  ASSERT_TRUE(fakes.processes.commandLines[0].contains(password));
  const QString log = FileLines(program->paths.LogFile).join(u'\n');
  EXPECT_FALSE(log.contains(password)) << log.toStdString();
  EXPECT_FALSE(log.contains(QStringLiteral("jt.exe"), Qt::CaseInsensitive)) << log.toStdString();
}

// Each case spoils one input of an otherwise valid form; what and option serve as in SeriesCase.
struct RefusalCase {
  const char* what;
  const char* day;
  const char* month;
  const char* hour;
  const char* name;
  QRadioButton* ScheduleFrame::*option;
  QString message;
};

void PrintTo(const RefusalCase& refusal, std::ostream* out) { *out << refusal.what; }

class RefusalTest : public AddTaskWindowTest, public ::testing::WithParamInterface<RefusalCase> {};

// A series of three reports a bad input once and not per occurrence.
TEST_P(RefusalTest, ShowsTheMessageBeforeAnythingIsWrittenOrStarted) {
  const RefusalCase& refusal = GetParam();
  Load();
  FillTask(refusal.day, refusal.month);
  main->schedule->edHour->setText(QLatin1String(refusal.hour));
  main->whatToRecord->edFilename->setText(QString::fromUtf8(refusal.name));
  (main->schedule->*refusal.option)->setChecked(true);
  for (QCheckBox* box :
       {main->schedule->chkMonday, main->schedule->chkTuesday, main->schedule->chkWednesday,
        main->schedule->chkThursday, main->schedule->chkFriday, main->schedule->chkSaturday,
        main->schedule->chkSunday}) {
    box->setChecked(true);
  }
  main->schedule->edRecurringNumber->setText(QStringLiteral("3"));
  fakes.dialogs.messageAnswers = {MessageAnswer::Yes};

  main->schedule->AddTaskFromMain(false);

  QStringList texts = fakes.dialogs.MessageTexts();
  // Whether the series question comes before the refusal is left open, so it is taken out before
  // the comparison.
  texts.removeAll(kSeriesQuestion);
  EXPECT_EQ(texts, QStringList{refusal.message});
  EXPECT_TRUE(fakes.processes.started.isEmpty());
  EXPECT_TRUE(InfoFiles().isEmpty());
}

// A quote would end a quoted part of the job line, and a line break would add a line to the
// information file, whose entries go by position. A starting day that the month lacks is refused
// even for a monthly series, although later occurrences are shortened to the month's end.
INSTANTIATE_TEST_SUITE_P(
    Refusals, RefusalTest,
    ::testing::Values(RefusalCase{"QuoteInTheName", "24", "12", "20", "Say \"Hi\"",
                                  &ScheduleFrame::optOnce, kUnsafeNameMessage},
                      RefusalCase{"QuoteInTheNameOfASeries", "24", "12", "20", "A\"B",
                                  &ScheduleFrame::optDaily, kUnsafeNameMessage},
                      RefusalCase{"ControlCharacterInTheName", "24", "12", "20", "A\tB",
                                  &ScheduleFrame::optOnce, kUnsafeNameMessage},
                      RefusalCase{"LineBreakInTheNameOfAWeeklySeries", "24", "12", "20", "A\nB",
                                  &ScheduleFrame::optWeekly, kUnsafeNameMessage},
                      RefusalCase{"The31stOfApril", "31", "04", "20", "Late News",
                                  &ScheduleFrame::optOnce, kInvalidStartDateMessage},
                      RefusalCase{"The30thOfFebruaryInASeries", "30", "02", "20", "Late News",
                                  &ScheduleFrame::optMonthly, kInvalidStartDateMessage},
                      RefusalCase{"AnHourThatDoesNotExist", "24", "12", "25", "Late News",
                                  &ScheduleFrame::optOnce, kInvalidStartTimeMessage}),
    [](const ::testing::TestParamInfo<RefusalCase>& info) { return info.param.what; });

TEST_F(AddTaskWindowTest, AnExistingRecordingFileIsOverwrittenOnlyWhenTheUserSaysYes) {
  Load();
  FillTask();
  WriteFile(recordings + QStringLiteral("/051224_201500~News~Late News.mpg"), "old");
  // Taken in order: No for the first add, Yes for the second.
  fakes.dialogs.messageAnswers = {MessageAnswer::No, MessageAnswer::Yes};

  main->schedule->AddTaskFromMain(false);

  ASSERT_EQ(fakes.dialogs.messages.size(), 1);
  // Refers into the message list, so it is used up before the second add can append to that list
  // and move its entries.
  const platform::MessageBoxRequest& question = fakes.dialogs.messages[0];
  EXPECT_EQ(question.text, QStringLiteral("File already exists. Overwrite?"));
  EXPECT_EQ(question.buttons, MessageButtons::YesNo);
  EXPECT_EQ(question.icon, MessageIcon::None);
  EXPECT_EQ(question.defaultButton, MessageAnswer::No);
  EXPECT_TRUE(fakes.processes.started.isEmpty());
  EXPECT_TRUE(InfoFiles().isEmpty());

  main->schedule->AddTaskFromMain(false);
  EXPECT_EQ(JobNames(), QStringList{"051224_201500~News~Late_News.job"});
}

TEST_F(AddTaskWindowTest, TheRepeatControlsFollowTheKindOfSeries) {
  Load();
  const auto weekdaysEnabled = [this] {
    for (QCheckBox* box :
         {main->schedule->chkMonday, main->schedule->chkTuesday, main->schedule->chkWednesday,
          main->schedule->chkThursday, main->schedule->chkFriday, main->schedule->chkSaturday,
          main->schedule->chkSunday}) {
      if (!box->isEnabled()) return false;
    }
    return true;
  };
  // Once comes last, so that choosing it is a real change that must disable the number again.
  struct {
    QRadioButton* option;
    bool weekdays;
    bool number;
  } const cases[] = {{main->schedule->optDaily, true, true},
                     {main->schedule->optWeekly, false, true},
                     {main->schedule->optMonthly, false, true},
                     {main->schedule->optOnce, false, false}};
  for (const auto& kind : cases) {
    kind.option->setChecked(true);
    EXPECT_EQ(weekdaysEnabled(), kind.weekdays) << kind.option->objectName().toStdString();
    EXPECT_EQ(main->schedule->edRecurringNumber->isEnabled(), kind.number);
    EXPECT_EQ(main->schedule->udnRecurringNumber->isEnabled(), kind.number);
  }
}

TEST_F(AddTaskWindowTest, ThePreviewFollowsTheNumberAndTheDateAndKeepsItsTextsForNoDate) {
  Load();
  FillTask();
  main->schedule->optWeekly->setChecked(true);
  // Setting the spinner writes the field, and the preview follows: two weeks after 24 December is
  // 7 January.
  main->schedule->udnRecurringNumber->setValue(3);
  EXPECT_EQ(main->schedule->edRecurringNumber->text(), QStringLiteral("3"));
  const auto labels = [this] {
    return QStringList{main->schedule->lblFirstDay->text(),  main->schedule->lblFirstMonth->text(),
                       main->schedule->lblFirstYear->text(), main->schedule->lblLastDay->text(),
                       main->schedule->lblLastMonth->text(), main->schedule->lblLastYear->text()};
  };
  EXPECT_EQ(labels(), (QStringList{"24", "12", "05", "07", "01", "06"}));

  main->schedule->optOnce->setChecked(true);
  EXPECT_EQ(labels(), (QStringList{"24", "12", "05", "24", "12", "05"}));

  // The month goes first: 24 April is a date and reaches the labels. Then 31 April is none, so
  // they keep 24 April. With the day first, 31 December would be shown and kept.
  main->schedule->edMonth->setText(QStringLiteral("04"));
  main->schedule->edDay->setText(QStringLiteral("31"));
  EXPECT_EQ(labels(), (QStringList{"24", "04", "05", "24", "04", "05"}));
}

}  // namespace
}  // namespace orvex
