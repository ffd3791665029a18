/*
 * Runs real shell scripts through LinuxProcesses and checks how a command line is resolved,
 * started, waited for and reaped. The fixture writes executable scripts into a temporary program
 * folder and names their output file in the OUT environment variable, which the children inherit;
 * tests read that file back to see what a child received. Tests that depend on a child's progress
 * poll with a time limit, some of them serving the Qt event loop or asking for the program list
 * meanwhile.
 */
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>

#include "platform/linux/linux_processes.h"

namespace orvex::platform {
namespace {

class LinuxProcessesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The spaces in both folder names make an unquoted command line ambiguous, which Resolve has
    // to settle.
    folder = temp.filePath(QStringLiteral("Program Folder"));
    QDir().mkpath(folder + QStringLiteral("/My Tools"));
    // Writes its arguments, one per line, and its working folder, then exits with 3.
    AddScript(QStringLiteral("My Tools/rec"),
              "#!/bin/sh\nfor a in \"$@\"; do echo \"$a\"; done > \"$OUT\"\npwd >> \"$OUT\"\n"
              "exit 3\n");
    // Copies its standard input to the file and then adds its argument count, so a test can tell
    // by which way a command line arrived.
    AddScript(QStringLiteral("jt"), "#!/bin/sh\ncat > \"$OUT\"\necho \"$#\" >> \"$OUT\"\n");
    // Set again for each test, because each one has a temporary folder of its own.
    qputenv("OUT", out().toLocal8Bit());
  }

  void AddScript(const QString& name, const QByteArray& text) {
    QFile file(folder + QLatin1Char('/') + name);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(text);
    file.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
  }
  QString out() const { return temp.filePath(QStringLiteral("out.txt")); }
  // A missing file gives an empty list just as an empty one does, so a caller can poll until the
  // child has written. Blank lines are left out.
  QStringList OutLines() const {
    QFile file(out());
    if (!file.open(QIODevice::ReadOnly)) return {};
    return QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
  }

  QTemporaryDir temp;
  QString folder;
};

TEST_F(LinuxProcessesTest, ResolvesProgramsAsCreateProcessDoes) {
  LinuxProcesses linuxProcesses(folder);
  const QString rec = folder + QStringLiteral("/My Tools/rec");
  // Cut at the first space in the folder names the program would be ".../Program", at the second
  // ".../Program Folder/My". Neither exists, so the program ends after "rec" and the rest becomes
  // three arguments.
  const auto unquoted = linuxProcesses.Resolve(rec + QStringLiteral(" -pSport 1 -limit:60"));
  ASSERT_TRUE(unquoted);
  EXPECT_EQ(unquoted->program, rec);
  EXPECT_EQ(unquoted->arguments, (QStringList{QStringLiteral("-pSport"), QStringLiteral("1"),
                                              QStringLiteral("-limit:60")}));

  const auto quoted = linuxProcesses.Resolve(QLatin1Char('"') + rec + QStringLiteral("\" \"a b\""));
  ASSERT_TRUE(quoted);
  EXPECT_EQ(quoted->arguments, QStringList{QStringLiteral("a b")});

  // A bare name is looked up in the program folder, and "jt.exe" finds the file "jt" there.
  const auto bareExe = linuxProcesses.Resolve(QStringLiteral("jt.exe /sj x"));
  ASSERT_TRUE(bareExe);
  EXPECT_EQ(bareExe->program, folder + QStringLiteral("/jt"));
  EXPECT_TRUE(linuxProcesses.Resolve(QStringLiteral("sh -c true")));  // found on PATH
  EXPECT_FALSE(linuxProcesses.Resolve(QStringLiteral("no-such-program.exe")));
  EXPECT_FALSE(linuxProcesses.Resolve(QString()));
}

TEST_F(LinuxProcessesTest, RunsWithArgumentsInItsFolderAndReportsTheExitCode) {
  LinuxProcesses linuxProcesses(folder);
  Processes& processes = linuxProcesses;
  StartOptions options;
  options.workingFolder = temp.path();
  auto process =
      processes.Start(folder + QStringLiteral("/My Tools/rec -c254 -startr:/r/a b.mpg"), options);
  ASSERT_TRUE(process);
  processes.WaitForProcess(*process);
  EXPECT_EQ(process->ExitCode(), 3);
  // The unquoted "a b.mpg" splits at its space into two arguments. The last line is what pwd
  // printed, the working folder from the options.
  EXPECT_EQ(OutLines(), (QStringList{QStringLiteral("-c254"), QStringLiteral("-startr:/r/a"),
                                     QStringLiteral("b.mpg"), temp.path()}));
  EXPECT_FALSE(processes.Start(QStringLiteral("/no/such/tool -stopr")));
}

TEST_F(LinuxProcessesTest, ACommandLineOnStandardInputIsNotInTheArguments) {
  LinuxProcesses linuxProcesses(folder);
  Processes& processes = linuxProcesses;
  StartOptions options;
  options.commandLineOnStdin = true;
  const QString line = QStringLiteral("jt.exe /sc \"user\" \"password\" /saj x.job");
  auto process = processes.Start(line, options);
  ASSERT_TRUE(process);
  processes.WaitForProcess(*process);
  // The whole line arrives on standard input, with its program name and quotes, and the argument
  // count is 0. The count stands on its own line, so the input must end with a line break.
  EXPECT_EQ(OutLines(), (QStringList{line, QStringLiteral("0")}));
}

TEST_F(LinuxProcessesTest, EventsAndTimersRunWhileWaiting) {
  LinuxProcesses linuxProcesses(folder);
  Processes& processes = linuxProcesses;
  auto process = processes.Start(QStringLiteral("sh -c \"sleep 0.5\""));
  ASSERT_TRUE(process);
  int ticks = 0;
  QTimer timer;
  QObject::connect(&timer, &QTimer::timeout, [&] { ++ticks; });
  timer.start(50);
  QElapsedTimer elapsed;
  elapsed.start();
  processes.WaitForProcess(*process);
  // In half a second a 50 ms timer can fire about ten times; asking for three leaves room for a
  // busy machine.
  EXPECT_GE(ticks, 3);
  // Woken by the end of the process, not by the next 1000 ms slice.
  EXPECT_LT(elapsed.elapsed(), 950);
  EXPECT_EQ(process->ExitCode(), 0);
}

TEST_F(LinuxProcessesTest, AProgramOutlivesItsHandle) {
  LinuxProcesses linuxProcesses(folder);
  Processes& processes = linuxProcesses;
  const QString marker = temp.filePath(QStringLiteral("marker"));
  auto process = processes.Start(QStringLiteral("sh -c \"sleep 0.2; touch '") + marker +
                                 QStringLiteral("'\""));
  ASSERT_TRUE(process);
  EXPECT_EQ(process->ExitCode(), Process::kStillActive);
  // The marker is written only after the 0.2 s sleep, so finding it later shows that dropping the
  // handle did not end the child.
  process.reset();
  QElapsedTimer elapsed;
  elapsed.start();
  while (!QFile::exists(marker) && elapsed.elapsed() < 5000) QThread::msleep(20);
  EXPECT_TRUE(QFile::exists(marker));
}

TEST_F(LinuxProcessesTest, AnEndedProgramWithoutHandleIsReapedByTheNextLookAtTheProgramList) {
  LinuxProcesses linuxProcesses(folder);
  Processes& processes = linuxProcesses;
  const QString pidFile = temp.filePath(QStringLiteral("pid"));
  // The returned handle is dropped at once. The shell writes its own pid ($$), which is the only
  // way the test learns it.
  processes.Start(QStringLiteral("sh -c \"echo $$ > '") + pidFile + QStringLiteral("'\""));
  QElapsedTimer elapsed;
  elapsed.start();
  QString pid;
  while (pid.isEmpty() && elapsed.elapsed() < 5000) {
    QThread::msleep(20);
    QFile file(pidFile);
    // The shell creates the file before echo fills it, so an empty read means trying again.
    if (file.open(QIODevice::ReadOnly)) pid = QString::fromLatin1(file.readAll()).trimmed();
  }
  ASSERT_FALSE(pid.isEmpty());
  // An ended child that is not reaped keeps its /proc entry as a zombie.
  const QString entry = QStringLiteral("/proc/") + pid;
  // Sleeping serves no events, so the child has to be reaped through RunningProgramNames. The 5 s
  // limit is shared with the loop above.
  while (QFileInfo::exists(entry) && elapsed.elapsed() < 5000) {
    QThread::msleep(20);
    processes.RunningProgramNames();
  }
  EXPECT_FALSE(QFileInfo::exists(entry));
}

TEST_F(LinuxProcessesTest, ListsRunningProgramsByExecutableName) {
  LinuxProcesses linuxProcesses(folder);
  Processes& processes = linuxProcesses;
  const QString self = QFileInfo(QCoreApplication::applicationFilePath()).fileName();
  EXPECT_TRUE(processes.RunningProgramNames().contains(self));
}

TEST_F(LinuxProcessesTest, KeepsTheErrorOutputWhenAskedAndTheOutputToo) {
  AddScript(QStringLiteral("fails"),
            "#!/bin/sh\necho '3 channels read'\necho 'jt: no scheduler' >&2\nexit 1\n");
  LinuxProcesses linuxProcesses(folder);
  for (const bool outputToo : {false, true}) {
    StartOptions options;
    options.captureErrorOutput = true;
    options.captureOutputToo = outputToo;
    const std::unique_ptr<Process> process = linuxProcesses.Start(QStringLiteral("fails"), options);
    ASSERT_TRUE(process);
    linuxProcesses.WaitForProcess(*process);
    EXPECT_EQ(process->ExitCode(), 1);
    // With both streams captured they come back as one text in the order written; otherwise the
    // standard output line is absent.
    EXPECT_EQ(process->ErrorOutput(), outputToo
                                          ? QStringLiteral("3 channels read\njt: no scheduler\n")
                                          : QStringLiteral("jt: no scheduler\n"));
  }
}

// A long recording may write far more than a pipe holds: it must never block on it, and its
// first line and its last one (the reason it ended) are what the program reads.
TEST_F(LinuxProcessesTest, AChattyProgramNeverBlocksAndKeepsItsFirstAndLastLines) {
  // The loop writes about 94,900 bytes, more than the 64 KiB a Linux pipe holds by default. The
  // script gets to its touch only if its error output is read while it runs.
  AddScript(QStringLiteral("chatty"),
            "#!/bin/sh\necho first >&2\n"
            "i=0; while [ $i -lt 4000 ]; do echo \"line $i of a long run\" >&2; i=$((i+1)); done\n"
            "printf 'OrvexRec: the reason\\r\\n' >&2\ntouch \"$OUT\"\nexit 1\n");
  LinuxProcesses linuxProcesses(folder);
  StartOptions options;
  options.captureErrorOutput = true;
  const std::unique_ptr<Process> process = linuxProcesses.Start(QStringLiteral("chatty"), options);
  ASSERT_TRUE(process);
  // Some other event loop (a message box's), not the wait, serves the program meanwhile.
  QElapsedTimer waited;
  waited.start();
  while (!QFileInfo::exists(out()) && waited.elapsed() < 10000)
    QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
  ASSERT_TRUE(QFileInfo::exists(out())) << "blocked on its standard error";
  linuxProcesses.WaitForProcess(*process);
  ASSERT_EQ(process->ExitCode(), 1);
  const QString errors = process->ErrorOutput();
  EXPECT_TRUE(errors.startsWith(QStringLiteral("first\n")));
  EXPECT_TRUE(errors.endsWith(QStringLiteral("OrvexRec: the reason\r\n")));
  // The limit is 81,920 characters, below what the script wrote, so part of the middle must have
  // been dropped while both ends were kept.
  EXPECT_LT(errors.size(), 80 * 1024);
}

// A program whose handle is gone while it runs is reaped as soon as it ends: no zombie stays.
TEST_F(LinuxProcessesTest, AProgramNobodyWaitsForLeavesNoZombie) {
  AddScript(QStringLiteral("brief"), "#!/bin/sh\necho $$ > \"$OUT\"\nsleep 0.2\n");
  LinuxProcesses linuxProcesses(folder);
  linuxProcesses.Start(QStringLiteral("brief"), {}).reset();
  QElapsedTimer waited;
  waited.start();
  while (OutLines().isEmpty() && waited.elapsed() < 5000) QThread::msleep(10);
  // The wait above may also end by its time limit; this stops the test before it takes the first
  // line of an empty list.
  ASSERT_EQ(OutLines().size(), 1);
  const QString stat = QStringLiteral("/proc/") + OutLines()[0] + QStringLiteral("/stat");
  // Nothing is asked of linuxProcesses here; the test only serves events until the /proc entry
  // goes.
  while (QFileInfo::exists(stat) && waited.elapsed() < 5000)
    QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
  EXPECT_FALSE(QFileInfo::exists(stat)) << "still a process or a zombie";
}

}  // namespace
}  // namespace orvex::platform
