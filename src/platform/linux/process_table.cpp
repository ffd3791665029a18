#include "platform/linux/process_table.h"

#include <dirent.h>
#include <errno.h>
#include <fcntl.h>
#include <limits.h>
#include <sys/syscall.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <charconv>
#include <cstdlib>
#include <cstring>
#include <string_view>

namespace orvex::platform {

namespace {

// Long enough for a started program to have replaced the forked copy of its parent.
constexpr std::uint64_t kSettleSeconds = 1;
// Beyond this many new pids one reading of the whole list costs less.
constexpr int kMaxPidsToRead = 256;
// Where the new pids' part of the list can be read on its own threads cost nothing, and up to
// this many new pids that part costs less than the whole list.
constexpr int kMaxPidsInRange = 8192;
// PF_KTHREAD in the flags of /proc/PID/stat.
constexpr unsigned long kKernelThreadFlag = 0x00200000;

// "/proc/PID/ENTRY". Made for every new process: snprintf's reading of its format cost as much
// as the rest of the name's reading.
void PidPath(char (&path)[64], int pid, std::string_view entry) {
  constexpr std::string_view kProc = "/proc/";
  char* at = std::copy(kProc.begin(), kProc.end(), path);
  at = std::to_chars(at, path + sizeof path - entry.size() - 2, pid).ptr;
  *at++ = '/';
  at = std::copy(entry.begin(), entry.end(), at);
  *at = '\0';
}

// Most names are ASCII, which Latin-1 reads the same and faster.
QString NameText(const char* name, ssize_t length) {
  for (ssize_t at = 0; at < length; ++at) {
    if (static_cast<unsigned char>(name[at]) >= 0x80) {
      return QString::fromLocal8Bit(QByteArrayView(name, length));
    }
  }
  return QString::fromLatin1(name, length);
}

// Reads a small /proc file whole; its length, or -1.
ssize_t ReadSmallFile(const char* path, char* buffer, size_t size) {
  const int fd = ::open(path, O_RDONLY | O_CLOEXEC);
  if (fd < 0) return -1;
  const ssize_t length = ::read(fd, buffer, size);
  ::close(fd);
  return length;
}

bool IsPidName(const char* name) {
  if (name[0] < '1' || name[0] > '9') return false;
  for (const char* c = name + 1; *c != '\0'; ++c) {
    if (*c < '0' || *c > '9') return false;
  }
  return true;
}

// A running program's name matches the wanted one, or its stem when that ends in ".exe".
struct WantedName {
  explicit WantedName(const QString& lowerName)
      : whole(lowerName),
        stem(lowerName.endsWith(QLatin1String(".exe")) ? QStringView(lowerName).chopped(4)
                                                       : QStringView(lowerName)) {}
  bool Matches(const QString& lowerName) const {
    return QStringView(lowerName) == whole || QStringView(lowerName) == stem;
  }
  QStringView whole;
  QStringView stem;
};

}  // namespace

bool ProcessTable::IsRunning(const QString& lowerName) {
  Refresh();
  if (!readable_) return false;
  bool running = false;
  const WantedName wanted(lowerName);
  std::vector<int> matches;
  for (const QStringView name : {wanted.whole, wanted.stem}) {
    const auto found = byName_.find(name.toString());
    if (found != byName_.end()) matches.insert(matches.end(), found->begin(), found->end());
    if (wanted.stem == wanted.whole) break;
  }
  for (const int pid : matches) {
    Known& known = known_.at(pid);
    // A match is read again: it may have ended and be waiting for its parent as a zombie.
    SetName(pid, known, source_.ReadName(pid).toLower());
    if (wanted.Matches(known.lowerName)) running = true;
  }
  return running;
}

void ProcessTable::SetName(int pid, Known& known, QString lowerName) {
  if (lowerName == known.lowerName) return;
  if (!known.lowerName.isEmpty()) {
    const auto named = byName_.find(known.lowerName);
    if (named != byName_.end()) {
      std::erase(*named, pid);
      if (named->empty()) byName_.erase(named);
    }
  }
  known.lowerName = std::move(lowerName);
  if (!known.lowerName.isEmpty()) byName_[known.lowerName].push_back(pid);
}

void ProcessTable::Forget(std::unordered_map<int, Known>::iterator entry) {
  SetName(entry->first, entry->second, QString());
  known_.erase(entry);
}

void ProcessTable::Refresh() {
  // Taken before anything is read, so that a process started meanwhile is found next time.
  const std::optional<int> previous = lastPid_;
  lastPid_ = source_.LastPid();
  if (readable_ && previous && lastPid_ && *lastPid_ >= *previous &&
      *lastPid_ - *previous <= (rangesReadable_ ? kMaxPidsInRange : kMaxPidsToRead) &&
      known_.size() <= 2 * listedCount_ + 64) {
    ++round_;
    std::vector<int> young = std::exchange(young_, {});
    if (ReadPids(*previous, *lastPid_)) {
      for (const int pid : young) {
        const auto found = known_.find(pid);
        // Gone, settled, or learned anew in this round (and listed as young by that).
        if (found == known_.end() || found->second.settled || found->second.round == round_) {
          continue;
        }
        ReadAgainIfYoung(pid, found->second);
        if (!found->second.settled) young_.push_back(pid);
      }
      return;
    }
    young_ = std::move(young);
  }
  // Pids wrapped round, too many were handed out, or the table holds too many that ended.
  readable_ = ReadList();
  if (!readable_) {
    known_.clear();
    byName_.clear();
    young_.clear();
  }
}

bool ProcessTable::ReadList() {
  if (!source_.List(listed_)) return false;
  ++round_;
  listedCount_ = listed_.size();
  young_.clear();
  for (const ProcessSource::Listed& process : listed_) {
    auto [found, isNew] = known_.try_emplace(process.pid);
    Known& known = found->second;
    known.round = round_;
    if (isNew || known.inode == 0) {
      Learn(process.pid, process.inode, known);
    } else if (known.inode != process.inode) {
      // Another /proc entry: the same process when the start time is the same.
      const std::optional<ProcessSource::Status> status = source_.ReadStatus(process.pid);
      if (status && status->startTime == known.startTime) {
        known.inode = process.inode;
      } else {
        Learn(process.pid, process.inode, known);
      }
    } else if (!known.settled) {
      ReadAgainIfYoung(process.pid, known);
    }
    if (!known.settled) young_.push_back(process.pid);
  }
  for (auto entry = known_.begin(); entry != known_.end();) {
    const auto next = std::next(entry);
    if (entry->second.round != round_) Forget(entry);
    entry = next;
  }
  return true;
}

bool ProcessTable::ReadPids(int from, int to) {
  rangesReadable_ = source_.ListRange(from + 1, to, listed_);
  if (!rangesReadable_ && to - from > kMaxPidsToRead) return false;
  // A pid handed out again belongs to a new process whatever was known of it. Looked up pid by
  // pid while those are fewer than the processes known.
  if (static_cast<size_t>(to - from) <= known_.size()) {
    for (int pid = from + 1; pid <= to; ++pid) {
      const auto found = known_.find(pid);
      if (found != known_.end()) Forget(found);
    }
  } else {
    for (auto entry = known_.begin(); entry != known_.end();) {
      const auto next = std::next(entry);
      if (entry->first > from && entry->first <= to) Forget(entry);
      entry = next;
    }
  }
  if (!rangesReadable_) {
    // Each pid in turn then, threads too; they carry their process's name and leave at the next
    // reading of the whole list.
    listed_.clear();
    for (int pid = from + 1; pid <= to; ++pid) listed_.push_back({pid, 0});
  }
  for (const ProcessSource::Listed& process : listed_) {
    QString name = source_.ReadName(process.pid).toLower();
    // Gone already, a kernel thread or a zombie: nothing to know until the list is read.
    if (name.isEmpty()) continue;
    Known& known = known_[process.pid];
    known.round = round_;
    // Its start time is left unread: it started a moment ago.
    known.inode = process.inode;
    known.startTime = source_.Now();
    SetName(process.pid, known, std::move(name));
    known.settled = false;
    young_.push_back(process.pid);
  }
  return true;
}

void ProcessTable::ReadAgainIfYoung(int pid, Known& known) {
  SetName(pid, known, source_.ReadName(pid).toLower());
  known.settled = known.lowerName.isEmpty() ||
                  source_.Now() >= known.startTime + kSettleSeconds * source_.TicksPerSecond();
}

void ProcessTable::Learn(int pid, std::uint64_t inode, Known& known) {
  known.inode = inode;
  SetName(pid, known, QString());
  known.settled = true;
  const std::optional<ProcessSource::Status> status = source_.ReadStatus(pid);
  known.startTime = status ? status->startTime : 0;
  // A kernel thread never becomes a program.
  if (status && status->kernelThread) return;
  SetName(pid, known, source_.ReadName(pid).toLower());
  if (status) {
    known.settled = source_.Now() >= status->startTime + kSettleSeconds * source_.TicksPerSecond();
  }
}

bool ProcFileSystem::List(std::vector<Listed>& processes) {
  processes.clear();
  DIR* proc = ::opendir("/proc");
  if (proc == nullptr) return false;
  // Each entry's d_off is the position of the next one: with two pids in a row it tells the
  // distance between positions and pids.
  std::optional<long long> distance;
  bool steady = true;
  long long previousNext = -1;
  while (const dirent* entry = ::readdir(proc)) {
    if (!IsPidName(entry->d_name)) {
      previousNext = -1;
      continue;
    }
    const int pid = std::atoi(entry->d_name);
    if (previousNext >= 0) {
      const long long seen = previousNext - pid;
      if (distance && *distance != seen) steady = false;
      distance = seen;
    }
    previousNext = static_cast<long long>(entry->d_off);
    processes.push_back({pid, static_cast<std::uint64_t>(entry->d_ino)});
  }
  ::closedir(proc);
  pidPosition_ = steady ? distance : std::nullopt;
  return true;
}

bool ProcFileSystem::ListRange(int first, int last, std::vector<Listed>& processes) {
  processes.clear();
  if (!pidPosition_) return false;
  const int fd = ::open("/proc", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return false;
  bool sound = ::lseek(fd, static_cast<off_t>(first + *pidPosition_), SEEK_SET) >= 0;
  // A small buffer: the kernel fills it whole, and only the first few entries are wanted.
  alignas(dirent64) std::array<char, 2048> buffer{};
  bool done = false;
  while (sound && !done) {
    const long length = ::syscall(SYS_getdents64, fd, buffer.data(), buffer.size());
    if (length <= 0) {
      sound = length == 0;
      break;
    }
    for (long at = 0; at < length;) {
      const auto* entry = reinterpret_cast<const dirent64*>(buffer.data() + at);
      at += entry->d_reclen;
      // Anything but a pid at or after the first one: the positions are not what they were.
      if (!IsPidName(entry->d_name) || std::atoi(entry->d_name) < first) {
        sound = false;
        break;
      }
      const int pid = std::atoi(entry->d_name);
      if (pid > last) {
        done = true;
        break;
      }
      processes.push_back({pid, static_cast<std::uint64_t>(entry->d_ino)});
    }
  }
  ::close(fd);
  if (!sound) {
    pidPosition_.reset();
    processes.clear();
  }
  return sound;
}

std::optional<ProcessSource::Status> ProcFileSystem::ReadStatus(int pid) {
  char path[64];
  PidPath(path, pid, "stat");
  std::array<char, 1024> text{};
  const ssize_t length = ReadSmallFile(path, text.data(), text.size() - 1);
  if (length <= 0) return std::nullopt;
  // The command name in parentheses may hold blanks and parentheses itself.
  char* cursor = std::strrchr(text.data(), ')');
  if (cursor == nullptr) return std::nullopt;
  // After ") ": field 3 (state) first; flags are field 9, the start time field 22.
  Status status;
  ++cursor;
  for (int field = 3; field <= 22; ++field) {
    while (*cursor == ' ') ++cursor;
    if (*cursor == '\0') return std::nullopt;
    char* end = cursor;
    const unsigned long long value = std::strtoull(cursor, &end, 10);
    if (field == 9) status.kernelThread = (value & kKernelThreadFlag) != 0;
    if (field == 22) status.startTime = value;
    cursor = end == cursor ? cursor + 1 : end;
    while (*cursor != ' ' && *cursor != '\0') ++cursor;
  }
  return status;
}

QString ProcFileSystem::ReadName(int pid) {
  char path[64];
  // Left unset: the end of what is read is marked below (clearing 4 KB for every new process
  // cost more than reading its name).
  std::array<char, PATH_MAX> target;
  PidPath(path, pid, "exe");
  ssize_t length = ::readlink(path, target.data(), target.size() - 1);
  if (length <= 0) {
    // Gone, a kernel thread or a zombie: these have no command line either.
    if (errno == ENOENT) return {};
    // Another user's program: its command line still names it.
    PidPath(path, pid, "cmdline");
    length = ReadSmallFile(path, target.data(), target.size() - 1);
    if (length <= 0) return {};
  }
  target[static_cast<size_t>(length)] = '\0';
  const char* slash = std::strrchr(target.data(), '/');
  const char* name = slash != nullptr ? slash + 1 : target.data();
  return NameText(name, static_cast<ssize_t>(std::strlen(name)));
}

std::optional<int> ProcFileSystem::LastPid() {
  // The last pid of /proc/loadavg is that of this process's namespace: it tells about the
  // processes of /proc only when /proc shows this namespace too.
  static const bool sameNamespace = [] {
    std::array<char, 32> self{};
    const ssize_t length = ::readlink("/proc/self", self.data(), self.size() - 1);
    return length > 0 && std::atoi(self.data()) == static_cast<int>(::getpid());
  }();
  if (!sameNamespace) return std::nullopt;
  std::array<char, 128> text{};
  const ssize_t length = ReadSmallFile("/proc/loadavg", text.data(), text.size() - 1);
  if (length <= 0) return std::nullopt;
  const char* last = std::strrchr(text.data(), ' ');
  if (last == nullptr) return std::nullopt;
  char* end = nullptr;
  const long pid = std::strtol(last + 1, &end, 10);
  if (end == last + 1 || pid <= 0) return std::nullopt;
  return static_cast<int>(pid);
}

std::uint64_t ProcFileSystem::Now() {
  timespec now{};
  ::clock_gettime(CLOCK_BOOTTIME, &now);
  const std::uint64_t ticks = TicksPerSecond();
  return static_cast<std::uint64_t>(now.tv_sec) * ticks +
         static_cast<std::uint64_t>(now.tv_nsec) * ticks / 1000000000u;
}

std::uint64_t ProcFileSystem::TicksPerSecond() {
  static const std::uint64_t ticks = static_cast<std::uint64_t>(::sysconf(_SC_CLK_TCK));
  return ticks;
}

}  // namespace orvex::platform
