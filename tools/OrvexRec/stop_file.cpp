/*
 * Lets a recording mark itself as running through a locked pid file, and lets another run find it,
 * ask it to stop and wait for its end. The lock decides whether a recording is alive; the pid only
 * says where to send the signal. Claim locks the file before writing the pid, and Release removes
 * the name before giving up the lock. RequestStop watches that same lock from its own descriptor.
 */
#include "stop_file.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QByteArray>
#include <QFileInfo>
#include <cerrno>
#include <cstring>
#include <thread>

namespace orvexrec {
namespace {

constexpr auto kPollInterval = std::chrono::milliseconds(20);
// A recording that has just locked the file may not have written its pid yet.
constexpr auto kPidWriteGrace = std::chrono::milliseconds(1000);

QString ErrnoText() { return QString::fromLocal8Bit(std::strerror(errno)); }

// Returns at once instead of waiting. The kernel drops the lock when the descriptor is closed,
// also when the process dies.
bool TryLock(int fd) { return ::flock(fd, LOCK_EX | LOCK_NB) == 0; }

// Device and inode together identify a file, so a name that was removed and made anew counts as
// different, and a missing name gives false.
bool SameFile(int fd, const QByteArray& path) {
  struct stat open {
  }, named{};
  return ::fstat(fd, &open) == 0 && ::stat(path.constData(), &named) == 0 &&
         open.st_dev == named.st_dev && open.st_ino == named.st_ino;
}

pid_t ReadPid(int fd) {
  char buffer[32] = {};
  const ssize_t n = ::pread(fd, buffer, sizeof buffer - 1, 0);
  if (n <= 0) return 0;
  bool ok = false;
  const long pid = QByteArray(buffer, n).trimmed().toLong(&ok);
  // 0 stands for no usable pid. Values below 1 must not reach kill, where 0 and negative numbers
  // address groups of processes, and 1 is the init process.
  return ok && pid > 1 ? static_cast<pid_t>(pid) : 0;
}

bool SendSigterm(pid_t pid) { return ::kill(pid, SIGTERM) == 0; }

}  // namespace

QString StateFolder(QString* error) {
  const QByteArray runtime = qgetenv("XDG_RUNTIME_DIR");
  if (!runtime.isEmpty() && runtime.startsWith('/') &&
      QFileInfo(QString::fromLocal8Bit(runtime)).isDir())
    return QString::fromLocal8Bit(runtime);

  const QByteArray folder = "/tmp/orvexrec-" + QByteArray::number(::getuid());
  if (::mkdir(folder.constData(), 0700) != 0 && errno != EEXIST) {
    *error =
        QStringLiteral("cannot create %1: %2").arg(QString::fromLocal8Bit(folder), ErrnoText());
    return {};
  }
  struct stat st {};
  // lstat does not follow links, so a symbolic link of this name fails the folder test. Mode 0770,
  // for example, is refused for its group write bit.
  if (::lstat(folder.constData(), &st) != 0 || !S_ISDIR(st.st_mode) || st.st_uid != ::getuid() ||
      (st.st_mode & (S_IWGRP | S_IWOTH)) != 0) {
    *error = QStringLiteral("%1 is not a private folder of this user")
                 .arg(QString::fromLocal8Bit(folder));
    return {};
  }
  return QString::fromLocal8Bit(folder);
}

QString StopFilePath(const QString& folder, pid_t parentPid) {
  return folder + QStringLiteral("/orvexrec-%1.pid").arg(parentPid);
}

RecordingClaim::~RecordingClaim() { Release(); }

bool RecordingClaim::Claim(const QString& path, QString* error, bool* heldByOther) {
  // One object holds one claim at most; the earlier one is gone even if the new one fails.
  Release();
  if (heldByOther) *heldByOther = false;
  const QByteArray name = path.toLocal8Bit();
  // A finishing recording unlinks the file while it still holds the lock; locking that old
  // file would leave us behind a name nobody can find, so retry until the lock is on the file
  // that the name refers to.
  for (;;) {
    // There is no O_TRUNC because the file may still carry the pid of a running recording.
    // O_CLOEXEC keeps programs started later from inheriting the descriptor and, with it, the
    // lock.
    const int fd = ::open(name.constData(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd < 0) {
      *error = QStringLiteral("cannot open %1: %2").arg(path, ErrnoText());
      return false;
    }
    if (!TryLock(fd)) {
      const pid_t other = ReadPid(fd);
      ::close(fd);
      if (heldByOther) *heldByOther = true;
      *error =
          QStringLiteral("a recording of the same program is already running (pid %1)").arg(other);
      return false;
    }
    if (!SameFile(fd, name)) {
      ::close(fd);
      continue;
    }
    const QByteArray pid = QByteArray::number(::getpid()) + '\n';
    // Emptied first, since writing "99" over "12345" would otherwise leave old digits behind the
    // new line.
    if (::ftruncate(fd, 0) != 0 || ::pwrite(fd, pid.constData(), pid.size(), 0) != pid.size()) {
      *error = QStringLiteral("cannot write %1: %2").arg(path, ErrnoText());
      ::unlink(name.constData());
      ::close(fd);
      return false;
    }
    // The descriptor stays open as long as the claim, because closing it would drop the lock.
    fd_ = fd;
    path_ = path;
    return true;
  }
}

void RecordingClaim::Release() {
  if (fd_ < 0) return;
  // Unlink before unlocking, so that a stop request never finds our name unlocked with our
  // pid in it.
  const QByteArray name = path_.toLocal8Bit();
  // If the name now refers to another file, that file is left alone.
  if (SameFile(fd_, name)) ::unlink(name.constData());
  ::close(fd_);
  fd_ = -1;
  path_.clear();
}

StopOutcome RequestStop(const QString& path, std::chrono::milliseconds timeout,
                        const StopSender& sendStop) {
  const QByteArray name = path.toLocal8Bit();
  const int fd = ::open(name.constData(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
  if (fd < 0) return errno == ENOENT ? StopOutcome::kNothingRunning : StopOutcome::kFailed;
  // Getting the lock proves that no recording holds the file, so a pid left by a crashed run is
  // never signalled.
  if (TryLock(fd)) {
    ::close(fd);
    return StopOutcome::kNothingRunning;
  }

  using Clock = std::chrono::steady_clock;
  pid_t pid = ReadPid(fd);
  for (const auto giveUp = Clock::now() + kPidWriteGrace; pid == 0 && Clock::now() < giveUp;) {
    std::this_thread::sleep_for(kPollInterval);
    // The recording may end during the grace period, so the lock is tried before each new read.
    if (TryLock(fd)) {
      ::close(fd);
      return StopOutcome::kNothingRunning;
    }
    pid = ReadPid(fd);
  }
  // A pid of 0 fails here before any sender is called.
  if (pid == 0 || !(sendStop ? sendStop(pid) : SendSigterm(pid))) {
    ::close(fd);
    return StopOutcome::kFailed;
  }

  // Stands unless the lock comes free in time. A zero timeout sends the request and returns this
  // without trying the lock again.
  StopOutcome outcome = StopOutcome::kStillRunning;
  for (const auto giveUp = Clock::now() + timeout; Clock::now() < giveUp;) {
    // This descriptor still refers to the recording's file after Release has unlinked the name, so
    // the lock can be won here.
    if (TryLock(fd)) {
      outcome = StopOutcome::kStopped;
      break;
    }
    std::this_thread::sleep_for(kPollInterval);
  }
  ::close(fd);
  return outcome;
}

}  // namespace orvexrec
