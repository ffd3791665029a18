#pragma once

#include <QHash>
#include <QString>
#include <cstdint>
#include <optional>
#include <unordered_map>
#include <vector>

namespace orvex::platform {

// What the process table reads of /proc; tests script their own.
class ProcessSource {
 public:
  struct Listed {
    int pid = 0;
    // The inode of /proc/PID: a new process that takes the pid gets a new one.
    std::uint64_t inode = 0;
  };
  struct Status {
    // Clock ticks after boot (field 22 of /proc/PID/stat).
    std::uint64_t startTime = 0;
    bool kernelThread = false;
  };

  virtual ~ProcessSource() = default;
  // False when the process list cannot be read.
  virtual bool List(std::vector<Listed>& processes) = 0;
  // The processes of the list with pids from `first` to `last`, threads left out; false when
  // that part of the list cannot be read on its own.
  virtual bool ListRange(int first, int last, std::vector<Listed>& processes) = 0;
  // Nothing when the process has gone or cannot be read.
  virtual std::optional<Status> ReadStatus(int pid) = 0;
  // The executable's name, or the command line's first word when the executable cannot be
  // read; empty for a kernel thread, a zombie or a process that has gone.
  virtual QString ReadName(int pid) = 0;
  // The pid most recently handed out to a process or thread; nothing when it cannot be told
  // for the processes the list shows (another pid namespace).
  virtual std::optional<int> LastPid() = 0;
  // Clock ticks after boot.
  virtual std::uint64_t Now() = 0;
  virtual std::uint64_t TicksPerSecond() = 0;
};

// The names of the running programs, kept between calls: each refresh reads only processes it
// has not seen before and skips kernel threads, so its cost follows what changed, and the answer
// is the one a full read of every process gives. New processes are looked for among the pids
// handed out since the last refresh. Only when pids wrapped round, came in great numbers, or
// cannot be told is the whole list read; there a pid with a new /proc entry is still the same
// process when its start time is the same.
class ProcessTable {
 public:
  explicit ProcessTable(ProcessSource& source) : source_(source) {}

  // Whether a program of this name runs; `name` in lower case. Refreshes the table first.
  bool IsRunning(const QString& lowerName);

 private:
  struct Known {
    std::uint64_t inode = 0;
    std::uint64_t startTime = 0;
    QString lowerName;
    // A young process may still be between fork and exec, named after its parent: its name
    // is read again until it has run long enough to have settled.
    bool settled = true;
    std::uint64_t round = 0;
  };

  void Refresh();
  // Every change of a known process's name goes through here, so that the index stays true.
  void SetName(int pid, Known& known, QString lowerName);
  void Forget(std::unordered_map<int, Known>::iterator entry);
  // Reads the process list and learns its new entries; false when it cannot be read.
  bool ReadList();
  // Learns the processes of the pids after `from` up to `to`; false when they are too many
  // to try one by one.
  bool ReadPids(int from, int to);
  void Learn(int pid, std::uint64_t inode, Known& known);
  void ReadAgainIfYoung(int pid, Known& known);

  ProcessSource& source_;
  std::unordered_map<int, Known> known_;
  // The pids under each name: a question looks at its matches alone, not at every process.
  QHash<QString, std::vector<int>> byName_;
  // The pids of the processes that have not settled yet.
  std::vector<int> young_;
  std::vector<ProcessSource::Listed> listed_;
  std::uint64_t round_ = 0;
  bool readable_ = false;
  std::optional<int> lastPid_;
  size_t listedCount_ = 0;
  // Whether the last part of the list asked for could be read on its own.
  bool rangesReadable_ = true;
};

// ProcessSource over the real /proc.
class ProcFileSystem final : public ProcessSource {
 public:
  bool List(std::vector<Listed>& processes) override;
  bool ListRange(int first, int last, std::vector<Listed>& processes) override;
  std::optional<Status> ReadStatus(int pid) override;
  QString ReadName(int pid) override;
  std::optional<int> LastPid() override;
  std::uint64_t Now() override;
  std::uint64_t TicksPerSecond() override;

 private:
  // /proc lists processes in pid order at positions a fixed distance from their pids; the
  // distance as the last whole listing showed it, or nothing when it showed none.
  std::optional<long long> pidPosition_;
};

}  // namespace orvex::platform
