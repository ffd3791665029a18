#include "platform/linux/user_key_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

#include "platform/files.h"
#include "platform/sodium_protection.h"

namespace orvex::platform {

QString DefaultUserKeyFile() {
  return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
         QStringLiteral("/orvex-start/key");
}

namespace {
std::optional<QByteArray> ReadKey(const QString& keyFile) {
  // A regular file of the key's size only: a pipe put in its place must not block the start.
  const std::optional<QByteArray> key = files::ReadAll(keyFile, SodiumProtection::kKeySize);
  if (!key || key->size() != SodiumProtection::kKeySize) return std::nullopt;
  return key;
}
}  // namespace

std::optional<QByteArray> LoadOrCreateUserKey(const QString& keyFile) {
  if (QFileInfo::exists(keyFile)) return ReadKey(keyFile);
  QDir().mkpath(QFileInfo(keyFile).absolutePath());
  ::chmod(QFile::encodeName(QFileInfo(keyFile).absolutePath()).constData(), 0700);
  // O_EXCL: when two instances start at once, exactly one key wins and the other reads it.
  const int fd =
      ::open(QFile::encodeName(keyFile).constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
  if (fd < 0) {
    if (errno != EEXIST) return std::nullopt;
    ::usleep(50'000);
    return ReadKey(keyFile);
  }
  const QByteArray key = SodiumProtection::NewKey();
  const bool written = ::write(fd, key.constData(), static_cast<size_t>(key.size())) == key.size();
  ::close(fd);
  if (!written) {
    QFile::remove(keyFile);
    return std::nullopt;
  }
  return key;
}

}  // namespace orvex::platform
