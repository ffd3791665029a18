#pragma once

#include <sys/types.h>

#include <QString>
#include <chrono>
#include <functional>

namespace orvexrec {

// A recording and its "-stopr" are two runs started by the same program instance, so they
// meet in a file named after their common parent's process id. The recording holds an
// exclusive flock on the file while it runs; a locked file means a live recording, an
// unlocked or missing one means none.

// $XDG_RUNTIME_DIR, or a private /tmp/orvexrec-<uid> made on first use. Empty with error set
// when neither is usable (a /tmp folder of someone else, or open to others, is refused).
QString StateFolder(QString* error);

QString StopFilePath(const QString& folder, pid_t parentPid);

class RecordingClaim {
 public:
  RecordingClaim() = default;
  RecordingClaim(const RecordingClaim&) = delete;
  RecordingClaim& operator=(const RecordingClaim&) = delete;
  ~RecordingClaim();

  // Locks the file and writes our pid into it. False with error when another recording holds
  // the same file (then heldByOther is set) or the file cannot be made.
  bool Claim(const QString& path, QString* error, bool* heldByOther = nullptr);
  void Release();

 private:
  int fd_ = -1;
  QString path_;
};

enum class StopOutcome { kNothingRunning, kStopped, kStillRunning, kFailed };

using StopSender = std::function<bool(pid_t)>;

// Asks the recording that holds path to stop (SIGTERM unless another sender is given) and
// waits until it has let go of the file, at most timeout.
StopOutcome RequestStop(const QString& path, std::chrono::milliseconds timeout,
                        const StopSender& sendStop = {});

}  // namespace orvexrec
