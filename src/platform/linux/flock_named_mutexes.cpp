#include "platform/linux/flock_named_mutexes.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFile>

namespace orvex::platform {

namespace {
class FlockMutex final : public NamedMutex {
 public:
  explicit FlockMutex(int fd) : fd_(fd) {}
  ~FlockMutex() override { ::close(fd_); }

 private:
  int fd_;
};
}  // namespace

FlockNamedMutexes::FlockNamedMutexes(QString lockFolder) : lockFolder_(std::move(lockFolder)) {}

QString FlockNamedMutexes::DefaultLockFolder() {
  const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
  if (!runtime.isEmpty() && QDir(runtime).exists()) return runtime;
  return QDir::tempPath() + QStringLiteral("/orvex-start-") + QString::number(::getuid());
}

NamedMutexResult FlockNamedMutexes::Create(const QString& name) {
  // A folder of our own: nobody else may plant the lock file (or a link in its place).
  if (QDir().mkpath(lockFolder_)) ::chmod(QFile::encodeName(lockFolder_).constData(), 0700);
  const QByteArray path =
      QFile::encodeName(QDir(lockFolder_).filePath(name + QStringLiteral(".lock")));
  // Close-on-exec: a recording tool started while we hold the lock must not inherit it.
  const int fd = ::open(path.constData(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
  if (fd < 0) return {};
  if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
    const bool held = errno == EWOULDBLOCK;
    ::close(fd);
    if (!held) return {};
    return {std::make_unique<NamedMutex>(), true};
  }
  return {std::make_unique<FlockMutex>(fd), false};
}

}  // namespace orvex::platform
