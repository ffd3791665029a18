#include "platform/linux/process_table.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QThread>
#include <map>

#include "platform/linux/linux_processes.h"

namespace orvex::platform {
namespace {

// A process list the test writes; counts what the table reads.
class ScriptedSource final : public ProcessSource {
 public:
  struct Process {
    std::uint64_t inode = 0;
    std::uint64_t startTime = 0;
    QString name;
    bool kernelThread = false;
    // A thread: it has a /proc entry of its own but the list does not show it.
    bool thread = false;
  };

  bool List(std::vector<Listed>& processes) override {
    ++lists;
    processes.clear();
    if (!readable) return false;
    for (const auto& [pid, process] : table) {
      if (!process.thread) processes.push_back({pid, process.inode});
    }
    return true;
  }
  bool ListRange(int first, int last, std::vector<Listed>& processes) override {
    ++rangeLists;
    processes.clear();
    if (!readable || !listsRanges) return false;
    for (const auto& [pid, process] : table) {
      if (!process.thread && pid >= first && pid <= last) processes.push_back({pid, process.inode});
    }
    return true;
  }
  std::optional<int> LastPid() override { return lastPid; }
  std::optional<Status> ReadStatus(int pid) override {
    ++statusReads;
    const auto found = table.find(pid);
    if (found == table.end()) return std::nullopt;
    return Status{found->second.startTime, found->second.kernelThread};
  }
  QString ReadName(int pid) override {
    ++nameReads;
    const auto found = table.find(pid);
    return found == table.end() ? QString() : found->second.name;
  }
  std::uint64_t Now() override { return now; }
  std::uint64_t TicksPerSecond() override { return 100; }

  // What reading every process afresh answers.
  bool FullScanFinds(const QString& lowerName) const {
    for (const auto& [pid, process] : table) {
      if (process.thread) continue;
      const QString name = process.name.toLower();
      if (name == lowerName || name + QStringLiteral(".exe") == lowerName) return true;
    }
    return false;
  }

  std::map<int, Process> table;
  bool readable = true;
  std::uint64_t now = 100000;
  // Nothing: the pids handed out cannot be told, every refresh reads the list.
  std::optional<int> lastPid;
  // Whether a part of the list can be read on its own, or each new pid must be tried.
  bool listsRanges = true;
  int lists = 0;
  int rangeLists = 0;
  int statusReads = 0;
  int nameReads = 0;
};

const QString kWanted = QStringLiteral("mvpmedia.exe");

class ProcessTableTest : public ::testing::Test {
 protected:
  ProcessTableTest() {
    source.table[1] = {11, 10, QStringLiteral("systemd")};
    source.table[2] = {12, 10, {}, true};
    source.table[40] = {40, 500, {}, true};
    source.table[300] = {30, 2000, QStringLiteral("bash")};
  }
  // Asks the table and checks its answer against a full read.
  bool Ask() {
    const bool answer = table.IsRunning(kWanted);
    EXPECT_EQ(answer, source.FullScanFinds(kWanted));
    return answer;
  }
  void Reset() { source.statusReads = source.nameReads = source.lists = 0; }
  // A process started now, with the next pid.
  void Start(const char* name) {
    const int pid = ++*source.lastPid;
    source.table[pid] = {static_cast<std::uint64_t>(pid) + 1000, source.now, QLatin1String(name)};
  }

  ScriptedSource source;
  ProcessTable table{source};
};

TEST_F(ProcessTableTest, ReadsOnlyProcessesItHasNotSeenAndNeverAKernelThreadsName) {
  EXPECT_FALSE(Ask());
  EXPECT_EQ(source.nameReads, 2);

  Reset();
  EXPECT_FALSE(Ask());
  EXPECT_EQ(source.statusReads, 0);
  EXPECT_EQ(source.nameReads, 0);

  source.table[41] = {41, source.now - 1000, {}, true};
  source.table[500] = {50, source.now - 1000, QStringLiteral("vlc")};
  Reset();
  EXPECT_FALSE(Ask());
  EXPECT_EQ(source.statusReads, 2);
  EXPECT_EQ(source.nameReads, 1);
}

TEST_F(ProcessTableTest, FollowsAServerThatStartsAndEnds) {
  struct Case {
    const char* name;
    bool running;
  };
  for (const Case& c :
       {Case{"mvpmedia.exe", true}, Case{"MvpMedia.EXE", true}, Case{"mvpmedia", true},
        Case{"mvpmedia2.exe", false}, Case{"xmvpmedia", false}}) {
    SCOPED_TRACE(c.name);
    ScriptedSource fresh;
    ProcessTable watched(fresh);
    EXPECT_FALSE(watched.IsRunning(kWanted));
    fresh.table[700] = {70, fresh.now - 1000, QLatin1String(c.name)};
    EXPECT_EQ(watched.IsRunning(kWanted), c.running);
    EXPECT_EQ(watched.IsRunning(kWanted), c.running);
    fresh.table.erase(700);
    EXPECT_FALSE(watched.IsRunning(kWanted));
  }
}

TEST_F(ProcessTableTest, AServerThatEndedButWaitsForItsParentNoLongerCounts) {
  source.table[700] = {70, source.now - 1000, QStringLiteral("mvpmedia")};
  EXPECT_TRUE(Ask());
  // A zombie keeps its /proc entry but has no executable and no command line.
  source.table[700].name.clear();
  EXPECT_FALSE(Ask());
}

TEST_F(ProcessTableTest, APidTakenByANewProcessIsReadAgain) {
  source.table[700] = {70, source.now - 1000, QStringLiteral("bash")};
  EXPECT_FALSE(Ask());

  // The shell ended and the server got its pid: another start time, another /proc entry.
  source.table[700] = {71, source.now - 5, QStringLiteral("mvpmedia")};
  EXPECT_TRUE(Ask());

  // And the other way round.
  source.table[700] = {72, source.now - 1, QStringLiteral("bash")};
  EXPECT_FALSE(Ask());
}

TEST_F(ProcessTableTest, ANewEntryWithTheSameStartTimeIsTheSameProcess) {
  source.table[700] = {70, source.now - 1000, QStringLiteral("mvpmedia")};
  EXPECT_TRUE(Ask());
  source.table[700].inode = 99;
  Reset();
  EXPECT_TRUE(Ask());
  EXPECT_EQ(source.statusReads, 1);
  // Only the match is read again, to see that it still runs.
  EXPECT_EQ(source.nameReads, 1);
}

TEST_F(ProcessTableTest, AYoungProcessIsReadAgainUntilItHasSettled) {
  // Seen between fork and exec, still under its parent's name.
  source.table[700] = {70, source.now, QStringLiteral("bash")};
  EXPECT_FALSE(Ask());
  source.table[700].name = QStringLiteral("mvpmedia");
  source.now += 100;
  EXPECT_TRUE(Ask());

  source.now += 200;
  EXPECT_TRUE(Ask());
  // Settled now: only read again as a match.
  Reset();
  EXPECT_TRUE(Ask());
  EXPECT_EQ(source.nameReads, 1);
}

TEST_F(ProcessTableTest, AnUnreadableProcessListFindsNothing) {
  source.table[700] = {70, source.now - 1000, QStringLiteral("mvpmedia")};
  EXPECT_TRUE(Ask());
  source.readable = false;
  EXPECT_FALSE(table.IsRunning(kWanted));
  source.readable = true;
  EXPECT_TRUE(Ask());
}

TEST(ProcessTableNewPidsTest, FindsNewProcessesByThePidsHandedOutWithoutReadingTheWholeList) {
  for (const bool listsRanges : {true, false}) {
    SCOPED_TRACE(listsRanges ? "new part of the list" : "pid by pid");
    ScriptedSource source;
    source.listsRanges = listsRanges;
    ProcessTable table(source);
    source.table[1] = {11, 10, QStringLiteral("systemd")};
    source.table[2] = {12, 10, {}, true};
    source.lastPid = 300;
    const auto ask = [&] {
      const bool answer = table.IsRunning(kWanted);
      EXPECT_EQ(answer, source.FullScanFinds(kWanted));
      return answer;
    };
    const auto start = [&](const char* name, bool thread = false) {
      const int pid = ++*source.lastPid;
      source.table[pid] = {static_cast<std::uint64_t>(pid) + 1000, source.now, QLatin1String(name),
                           false, thread};
    };
    EXPECT_FALSE(ask());
    EXPECT_EQ(source.lists, 1);

    source.lists = source.nameReads = source.statusReads = 0;
    EXPECT_FALSE(ask());
    EXPECT_EQ(source.lists + source.statusReads + source.nameReads, 0);

    start("bash");
    start("bash", true);
    start("mvpmedia");
    source.nameReads = 0;
    EXPECT_TRUE(ask());
    EXPECT_EQ(source.lists, 0);
    EXPECT_EQ(source.statusReads, 0);
    // Each new process is read once (a thread too when pids are tried one by one), the match
    // once more to see that it still runs.
    EXPECT_EQ(source.nameReads, listsRanges ? 3 : 4);

    source.table.erase(303);
    EXPECT_FALSE(ask());
    start("MVPMEDIA");
    EXPECT_TRUE(ask());
    EXPECT_EQ(source.lists, 0);
  }
}

TEST_F(ProcessTableTest, ReadsTheListWhenPidsWrappedRoundOrCameInGreatNumbers) {
  source.lastPid = 300;
  EXPECT_FALSE(Ask());

  // Pids start again from low numbers: the one taken is below the last one seen, and may be
  // one that was known before.
  source.table[100] = {100, source.now - 1000, QStringLiteral("bash")};
  source.lastPid = 100;
  EXPECT_FALSE(Ask());
  source.table[100] = {101, source.now - 10, QStringLiteral("mvpmedia")};
  source.lastPid = 99;
  Reset();
  EXPECT_TRUE(Ask());
  EXPECT_EQ(source.lists, 1);

  source.table.erase(100);
  source.lastPid = 100000;
  source.table[99999] = {99999, source.now - 1000, QStringLiteral("mvpmedia")};
  Reset();
  EXPECT_TRUE(Ask());
  EXPECT_EQ(source.lists, 1);
}

TEST_F(ProcessTableTest, ReadsThousandsOfNewPidsAsAPartOfTheListNotOneByOne) {
  for (const bool listsRanges : {true, false}) {
    SCOPED_TRACE(listsRanges ? "new part of the list" : "pid by pid");
    source.listsRanges = listsRanges;
    source.lastPid = 300;
    EXPECT_FALSE(Ask());
    source.table[1200] = {1200, source.now, QStringLiteral("mvpmedia")};
    source.lastPid = 1300;
    Reset();
    EXPECT_TRUE(Ask());
    EXPECT_EQ(source.lists, listsRanges ? 0 : 1);
    EXPECT_LE(source.nameReads, 2);
    source.table.erase(1200);
    EXPECT_FALSE(Ask());
    source.lastPid.reset();
  }
}

TEST_F(ProcessTableTest, AServerStartedFromAShellIsFoundOnceItHasReplacedTheShell) {
  source.lastPid = 300;
  EXPECT_FALSE(Ask());
  Start("sh");
  EXPECT_FALSE(Ask());
  source.table[301].name = QStringLiteral("mvpmedia");
  source.now += 50;
  EXPECT_TRUE(Ask());
}

// The table keeps the pids under each name; every way a name comes or goes (a start, an end, a
// pid taken over after the pids wrapped round, a shell replaced by the server) must leave the
// answer a full read gives, and a question reads the matches alone.
TEST_F(ProcessTableTest, ItsNamesFollowEveryStartEndAndTakeOver) {
  source.lastPid = 300;
  EXPECT_FALSE(Ask());
  Start("mvpmedia");
  Start("MvpMedia.exe");
  Start("bash");
  EXPECT_TRUE(Ask());
  // Read once more as they settle; after that a question reads the two servers alone.
  source.now += 500;
  EXPECT_TRUE(Ask());
  Reset();
  EXPECT_TRUE(Ask());
  EXPECT_EQ(source.nameReads, 2);

  source.table.erase(301);
  EXPECT_TRUE(Ask());
  source.table.erase(302);
  EXPECT_FALSE(Ask());
  Reset();
  EXPECT_FALSE(Ask());
  EXPECT_EQ(source.nameReads, 0);

  // Pids wrapped round: the server's old pid now holds a shell, the shell's pid the server.
  source.table[301] = {401, source.now - 10, QStringLiteral("bash")};
  source.table[303] = {403, source.now - 10, QStringLiteral("mvpmedia")};
  source.lastPid = 10;
  EXPECT_TRUE(Ask());
  source.table.erase(303);
  EXPECT_FALSE(Ask());

  // A shell seen young becomes the server, then the server ends.
  source.lastPid = 400;
  EXPECT_FALSE(Ask());
  Start("sh");
  EXPECT_FALSE(Ask());
  source.table[401].name = QStringLiteral("mvpmedia");
  source.now += 50;
  EXPECT_TRUE(Ask());
  source.now += 500;
  EXPECT_TRUE(Ask());
  source.table.erase(401);
  EXPECT_FALSE(Ask());
}

// The real /proc: a part of the list read on its own starts and ends where it was asked to.
TEST(ProcFileSystemTest, ReadsAPartOfTheProcessListOnItsOwn) {
  ProcFileSystem proc;
  std::vector<ProcessSource::Listed> listed;
  EXPECT_FALSE(proc.ListRange(1, 1, listed)) << "no whole listing seen yet";
  ASSERT_TRUE(proc.List(listed));
  const int self = static_cast<int>(::getpid());

  ASSERT_TRUE(proc.ListRange(self, self, listed));
  ASSERT_EQ(listed.size(), 1u);
  EXPECT_EQ(listed[0].pid, self);
  ASSERT_TRUE(proc.ListRange(1, 1, listed));
  ASSERT_EQ(listed.size(), 1u);
  EXPECT_EQ(listed[0].pid, 1);
  ASSERT_TRUE(proc.ListRange(self, 1 << 30, listed));
  ASSERT_FALSE(listed.empty());
  EXPECT_EQ(listed[0].pid, self);
  for (size_t i = 1; i < listed.size(); ++i) EXPECT_GT(listed[i].pid, listed[i - 1].pid);
}

// The real /proc: a copy of sleep named as the server, started, ended and reaped.
TEST(LinuxProcessTableTest, AgreesWithAFullReadAsAProgramStartsEndsAndIsReaped) {
  QTemporaryDir temp;
  const QString server = temp.filePath(QStringLiteral("MvpMedia"));
  ASSERT_TRUE(QFile::copy(QStringLiteral("/bin/sleep"), server));
  LinuxProcesses processes(temp.path());
  const auto fullRead = [&] {
    for (const QString& name : processes.RunningProgramNames()) {
      if (name.toLower() == QStringLiteral("mvpmedia")) return true;
    }
    return false;
  };
  EXPECT_FALSE(processes.IsProgramRunning(kWanted));

  std::unique_ptr<Process> started = processes.Start(QStringLiteral("MvpMedia 1"), {});
  ASSERT_NE(started, nullptr);
  EXPECT_TRUE(fullRead());
  EXPECT_TRUE(processes.IsProgramRunning(kWanted));
  EXPECT_TRUE(processes.IsProgramRunning(QStringLiteral("MVPMEDIA")));

  // Ended but not reaped yet: a zombie, which a full read does not count either. On a loaded
  // machine the one-second sleep may end late, so wait for the end rather than a fixed time.
  QDeadlineTimer ended(15000);
  while (fullRead() && !ended.hasExpired()) QThread::msleep(100);
  EXPECT_FALSE(fullRead());
  EXPECT_FALSE(processes.IsProgramRunning(kWanted));
  EXPECT_EQ(started->ExitCode(), 0);
  EXPECT_FALSE(processes.IsProgramRunning(kWanted));
}

}  // namespace
}  // namespace orvex::platform
