// The real program, recording tool and job tool in a temporary program folder with their own
// home. The job tool reaches only stand-in scripts for systemctl and at.
#include <gtest/gtest.h>
#include <signal.h>

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QProcess>
#include <QRadioButton>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QThread>

#include "platform/command_line.h"
#include "platform/linux/flock_named_mutexes.h"
#include "support/linux_processes_platform.h"
#include "support/private_environment.h"
#include "support/windows_fixture.h"
#include "windows/app/main_window.h"
#include "windows/recording/what_to_record_frame.h"
#include "windows/scheduling/schedule_frame.h"

namespace orvex {
namespace {

constexpr int kFinishMs = 60000;
const QStringList kProgramFiles{"orvex-start", "OrvexRec", "jt"};

bool HaveFfmpeg() { return !QStandardPaths::findExecutable(QStringLiteral("ffmpeg")).isEmpty(); }

void CopyProgramFolder(const QString& folder) {
  QDir().mkpath(folder);
  for (const QString& name : kProgramFiles) {
    ASSERT_TRUE(
        QFile::copy(QStringLiteral(ORVEX_PROGRAM_DIR "/") + name, folder + QLatin1Char('/') + name))
        << name.toStdString();
  }
  // The program folder's Orvex.ini holds the developer's own channels; the shipped one is known.
  ASSERT_TRUE(
      QFile::copy(QStringLiteral(ORVEXREC_SHIPPED_INI), folder + QStringLiteral("/Orvex.ini")));
  QDir().mkpath(folder + QStringLiteral("/inf"));
}

void WriteText(const QString& path, const QString& text) {
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate)) << path.toStdString();
  file.write(text.toUtf8());
}

// A stand-in for systemctl or at that notes its call and succeeds.
void WriteScript(const QString& path, const QString& log) {
  WriteText(path,
            QStringLiteral("#!/bin/sh\nprintf '%s\\n' \"$*\" >> '%1'\ncat > /dev/null\n").arg(log));
  QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

QString Settings(const QString& folder, const QString& recordings) {
  return QStringLiteral(
             "[Orvex]\r\nRecordingTool=%1/OrvexRec\r\n"
             // No parallel port has base address 0: the front panel stays the emulated one.
             "[Settings]\r\nPathMpg=%2\r\nExitModeSched=1\r\nLCDPort=0\r\n"
             "[Scheduling]\r\nUser=tv\r\nPass=pw\r\n")
      .arg(folder, recordings);
}

QStringList LogTexts(const QString& folder) {
  QFile file(folder + QStringLiteral("/Orvex Start.log"));
  if (!file.open(QIODevice::ReadOnly)) return {};
  QStringList texts;
  // Each line starts with its 21-character stamp.
  for (const QString& line : QString::fromUtf8(file.readAll()).split(QStringLiteral("\r\n"))) {
    texts << line.mid(21);
  }
  return texts;
}

// Private folders for everything the programs keep per user, and the stand-in schedulers.
QProcessEnvironment OwnEnvironment(const QTemporaryDir& temp) {
  QProcessEnvironment environment = testing::PrivateEnvironment(temp);
  const QString bin = temp.filePath(QStringLiteral("bin"));
  QDir().mkpath(bin);
  WriteScript(bin + QStringLiteral("/systemctl"), temp.filePath(QStringLiteral("systemctl.log")));
  WriteScript(bin + QStringLiteral("/at"), temp.filePath(QStringLiteral("at.log")));
  environment.insert(QStringLiteral("JT_SYSTEMCTL"), bin + QStringLiteral("/systemctl"));
  environment.insert(QStringLiteral("JT_AT"), bin + QStringLiteral("/at"));
  return environment;
}

// The info file of a two-second recording on the preset Sport with these parameters.
QString InfoFileText(const QString& params) {
  return QStringList{params,
                     "0",
                     "0",
                     "2",
                     "Match",
                     "0",
                     "0",
                     "",
                     "2005",
                     "12",
                     "24",
                     "20",
                     "10",
                     "20:10",
                     "2",
                     "051224_201000~Sport",
                     "051224_201000~Sport~Match.job",
                     "(default)",
                     "(unused)",
                     "2005-12-24",
                     "20:10",
                     "2005-12-24",
                     "20:10",
                     "-1",
                     "2",
                     "0"}
             .join(QStringLiteral("\r\n")) +
         QStringLiteral("\r\n");
}

// Runs a scheduled start of a two-second recording from a program folder of that name, with
// the arguments split as the job tool splits its unquoted command line.
void RunScheduledStart(const QString& folderName) {
  QTemporaryDir temp;
  const QString folder = temp.filePath(folderName);
  CopyProgramFolder(folder);
  const QString recordings = temp.filePath(QStringLiteral("recordings"));
  QDir().mkpath(recordings);
  WriteText(folder + QStringLiteral("/Orvex Start.ini"), Settings(folder, recordings));
  const QString infoPath = folder + QStringLiteral("/inf/051224_201000~Sport~Match.inf");
  const QString recording = recordings + QStringLiteral("/051224_201000~Sport~Match.mpg");
  const QString params = QStringLiteral("-pSport -limit:2 -startr:") + recording;
  WriteText(infoPath, InfoFileText(params));

  QProcess program;
  program.setProcessEnvironment(OwnEnvironment(temp));
  program.setWorkingDirectory(folder);
  program.start(
      folder + QStringLiteral("/orvex-start"),
      platform::SplitWindowsCommandLine(QStringLiteral("orvex-start /sched ") + infoPath).mid(1));
  ASSERT_TRUE(program.waitForStarted());
  ASSERT_TRUE(program.waitForFinished(kFinishMs)) << "the program did not close itself";

  EXPECT_EQ(program.exitStatus(), QProcess::NormalExit);
  EXPECT_EQ(program.exitCode(), 0) << program.readAllStandardError().toStdString();
  EXPECT_GT(QFileInfo(recording).size(), 0);
  EXPECT_FALSE(QFile::exists(infoPath));
  const QStringList texts = LogTexts(folder);
  ASSERT_GE(texts.size(), 4) << texts.join('|').toStdString();
  EXPECT_EQ(texts.mid(0, 4), (QStringList{"Scheduled recording: " + infoPath,
                                          "Command Line: " + params, "Recording ended", ""}));
}

TEST(ScheduledLaunchE2eTest, RecordsTheTaskLogsDeletesTheInfoFileAndClosesItself) {
  if (!HaveFfmpeg()) GTEST_SKIP() << "ffmpeg is not installed";
  RunScheduledStart(QStringLiteral("Orvex Start"));
}

// Whether the process has put a handler on SIGTERM yet.
bool CatchesSigterm(qint64 pid) {
  QFile status(QStringLiteral("/proc/%1/status").arg(pid));
  if (!status.open(QIODevice::ReadOnly)) return false;
  for (const QByteArray& line : status.readAll().split('\n')) {
    if (!line.startsWith("SigCgt:")) continue;
    return ((line.mid(7).trimmed().toULongLong(nullptr, 16) >> (SIGTERM - 1)) & 1) != 0;
  }
  return false;
}

// A scheduled start that stops at a message box, ended with a real SIGTERM while the box is
// open: as at night, when nobody clicks it away.
void SigtermWhileTheLaunchShowsABox(bool otherInstanceRecords) {
  QTemporaryDir temp;
  const QString folder = temp.filePath(QStringLiteral("Orvex Start"));
  CopyProgramFolder(folder);
  const QString recordings = temp.filePath(QStringLiteral("recordings"));
  QDir().mkpath(recordings);
  WriteText(folder + QStringLiteral("/Orvex Start.ini"), Settings(folder, recordings));
  const QString infoPath = folder + QStringLiteral("/inf/051224_201000~Sport~Match.inf");
  const QProcessEnvironment environment = OwnEnvironment(temp);
  // The other instance's recording: the lock it holds.
  platform::FlockNamedMutexes mutexes(environment.value(QStringLiteral("XDG_RUNTIME_DIR")));
  platform::NamedMutexResult held;
  if (otherInstanceRecords) {
    WriteText(infoPath, InfoFileText(QStringLiteral("-pSport -limit:2 -startr:") + recordings +
                                     QStringLiteral("/match.mpg")));
    held = mutexes.Create(QStringLiteral("OrvexStartRec"));
    ASSERT_TRUE(held.handle && !held.alreadyExisted);
  }

  QProcess program;
  program.setProcessEnvironment(environment);
  program.setWorkingDirectory(folder);
  program.start(folder + QStringLiteral("/orvex-start"), {QStringLiteral("/sched"), infoPath});
  ASSERT_TRUE(program.waitForStarted());
  // The box comes right after the handler is on SIGTERM, or after the launch's second line.
  QElapsedTimer elapsed;
  elapsed.start();
  const auto boxIsDue = [&] {
    if (!CatchesSigterm(program.processId())) return false;
    return !otherInstanceRecords ||
           LogTexts(folder).filter(QStringLiteral("Command Line: ")).size() == 1;
  };
  while (!boxIsDue() && elapsed.elapsed() < kFinishMs) QThread::msleep(50);
  ASSERT_TRUE(boxIsDue()) << LogTexts(folder).join('|').toStdString();
  QThread::msleep(500);
  ASSERT_EQ(program.state(), QProcess::Running) << "the program did not wait at its box";

  program.terminate();
  ASSERT_TRUE(program.waitForFinished(kFinishMs)) << "SIGTERM did not end the program";
  EXPECT_EQ(program.exitStatus(), QProcess::NormalExit);
  EXPECT_EQ(program.exitCode(), 0) << program.readAllStandardError().toStdString();
  const QStringList texts = LogTexts(folder);
  ASSERT_GE(texts.size(), 2) << texts.join('|').toStdString();
  // The split of the file leaves an empty text after the last CR LF.
  EXPECT_TRUE(texts[texts.size() - 2].startsWith(QStringLiteral("Program closed.")))
      << texts.join('|').toStdString();
  if (otherInstanceRecords) {
    EXPECT_EQ(texts.mid(2, 3),
              (QStringList{"Recording failed: Another instance of OrvexStart is already recording.",
                           "Recording ended", ""}));
    EXPECT_TRUE(QDir(recordings).isEmpty());
  }
}

TEST(ScheduledLaunchE2eTest, SigtermEndsTheProgramWhileItReportsAnotherInstancesRecording) {
  SigtermWhileTheLaunchShowsABox(true);
}

TEST(ScheduledLaunchE2eTest, SigtermEndsTheProgramWhileItReportsAMissingInfoFile) {
  SigtermWhileTheLaunchShowsABox(false);
}

TEST(ScheduledLaunchE2eTest, WordsOfTheToolkitsOptionsInThePathStayInIt) {
  if (!HaveFfmpeg()) GTEST_SKIP() << "ffmpeg is not installed";
  RunScheduledStart(QStringLiteral("a -reverse b"));
  RunScheduledStart(QStringLiteral("tv -style x -platform y -reverse"));
}

// A series made in the main window with the real jt, each job then fired as the system's
// scheduler would fire it.
class SeriesE2eTest : public testing::WindowsFixture {
 protected:
  SeriesE2eTest() : linux(fakes) {
    environment = OwnEnvironment(temp);
    // The job tool and the programs it starts inherit this process's environment.
    for (const QString& name : environment.keys()) {
      qputenv(name.toLocal8Bit().constData(), environment.value(name).toLocal8Bit());
    }
    fakes.system.systemFolder =
        environment.value(QStringLiteral("XDG_DATA_HOME")) + QStringLiteral("/orvex-start");
    program = std::make_unique<Program>(linux.services());
    recordings = temp.filePath(QStringLiteral("recordings"));
    QDir().mkpath(recordings);
  }
  ~SeriesE2eTest() override {
    program->AppQuitting = true;
    windows = {};
  }

  QStringList JobFiles() const {
    return QDir(program->paths.TaskFolder()).entryList({QStringLiteral("*.job")}, QDir::Files);
  }

  testing::LinuxProcessesPlatform linux;
  QProcessEnvironment environment;
  QString recordings;
};

TEST_F(SeriesE2eTest, EachFiredJobRecordsItsOccurrenceAndLeavesNoInfoFile) {
  if (!HaveFfmpeg()) GTEST_SKIP() << "ffmpeg is not installed";
  CopyProgramFolder(programFolder);
  WriteText(program->paths.SettingsFile, Settings(programFolder, recordings));
  LoadMain();
  frmmain& main = *forms.main;
  main.schedule->edDay->setText(QStringLiteral("24"));
  main.schedule->edMonth->setText(QStringLiteral("12"));
  main.schedule->edYear->setText(QStringLiteral("30"));
  main.schedule->edHour->setText(QStringLiteral("20"));
  main.schedule->edMin->setText(QStringLiteral("15"));
  main.schedule->limit.edDuration->setText(QStringLiteral("2"));
  main.whatToRecord->cbChannel->setCurrentIndex(
      main.whatToRecord->cbChannel->findText(QStringLiteral("Sport")));
  main.whatToRecord->edFilename->setText(QStringLiteral("Match"));
  main.schedule->optDaily->setChecked(true);
  for (QCheckBox* box :
       {main.schedule->chkMonday, main.schedule->chkTuesday, main.schedule->chkWednesday,
        main.schedule->chkThursday, main.schedule->chkFriday, main.schedule->chkSaturday,
        main.schedule->chkSunday}) {
    box->setChecked(true);
  }
  main.schedule->edRecurringNumber->setText(QStringLiteral("2"));
  fakes.dialogs.messageAnswers = {platform::MessageAnswer::Yes};

  main.schedule->AddTaskFromMain(false);

  EXPECT_EQ(fakes.dialogs.messages.size(), 1)
      << fakes.dialogs.MessageTexts().join('|').toStdString();
  // jt runs on its own; the program does not wait for it.
  QElapsedTimer elapsed;
  elapsed.start();
  while (JobFiles().size() < 2 && elapsed.elapsed() < kFinishMs) QThread::msleep(50);
  const QStringList jobs = JobFiles();
  ASSERT_EQ(jobs, (QStringList{"301224_201500~Sport~Match.job", "301225_201500~Sport~Match.job"}));
  EXPECT_EQ(QDir(program->paths.InfoFolder).entryList(QDir::Files).size(), 2);

  for (const QString& job : jobs) {
    QProcess fire;
    fire.setProcessEnvironment(environment);
    fire.start(programFolder + QStringLiteral("/jt"),
               {QStringLiteral("--run"), program->paths.TaskFolder() + job});
    ASSERT_TRUE(fire.waitForFinished(kFinishMs)) << job.toStdString();
    EXPECT_EQ(fire.exitCode(), 0) << fire.readAllStandardError().toStdString();
    const QString recording =
        recordings + QLatin1Char('/') + job.chopped(4) + QStringLiteral(".mpg");
    EXPECT_GT(QFileInfo(recording).size(), 0) << recording.toStdString();
  }
  EXPECT_TRUE(JobFiles().isEmpty());
  EXPECT_TRUE(QDir(program->paths.InfoFolder).entryList(QDir::Files).isEmpty());
}

}  // namespace
}  // namespace orvex
