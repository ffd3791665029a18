#include "platform/files.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <cerrno>
#include <cstring>

namespace orvex::platform::files {

bool Exists(const QString& path) { return !path.isEmpty() && QFileInfo::exists(path); }

bool IsFolder(const QString& path) { return !path.isEmpty() && QFileInfo(path).isDir(); }

bool IsReadableFolder(const QString& path) {
  if (!IsFolder(path)) return false;
  const QFileInfo info(path);
  return info.isReadable() && info.isExecutable();
}

bool MakeFolder(const QString& path) { return !path.isEmpty() && QDir().mkdir(path); }

bool Append(const QString& path, const QByteArray& bytes) {
  const QByteArray native = QFile::encodeName(path);
  const int fd = ::open(native.constData(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0644);
  if (fd < 0) return false;
  const ssize_t written = ::write(fd, bytes.constData(), static_cast<size_t>(bytes.size()));
  const bool closed = ::close(fd) == 0;
  return written == bytes.size() && closed;
}

std::optional<QByteArray> ReadAll(const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return std::nullopt;
  return file.readAll();
}

bool WriteAll(const QString& path, const QByteArray& bytes) {
  QSaveFile file(path);
  // A file in a folder we may not create files in can still be rewritten in place.
  file.setDirectWriteFallback(true);
  if (!file.open(QIODevice::WriteOnly)) return false;
  if (file.write(bytes) != bytes.size()) {
    file.cancelWriting();
    return false;
  }
  return file.commit();
}

// unlink alone: the media player's folder is emptied file by file at every list rebuild.
bool Remove(const QString& path) {
  return !path.isEmpty() && ::unlink(QFile::encodeName(path).constData()) == 0;
}

NewFile WriteNew(const QString& path, const QByteArray& bytes,
                 const std::optional<QDateTime>& modified) {
  if (path.isEmpty()) return NewFile::Failed;
  const QByteArray native = QFile::encodeName(path);
  const int fd = ::open(native.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
  if (fd < 0) return errno == EEXIST ? NewFile::NameTaken : NewFile::Failed;
  const ssize_t written = ::write(fd, bytes.constData(), static_cast<size_t>(bytes.size()));
  bool ok = written == bytes.size();
  if (ok && modified && modified->isValid()) {
    const qint64 ms = modified->toMSecsSinceEpoch();
    struct timespec times[2]{};
    times[0].tv_nsec = UTIME_OMIT;  // the access time stays
    times[1].tv_sec = static_cast<time_t>(ms / 1000);
    times[1].tv_nsec = static_cast<long>((ms % 1000) * 1000000);
    ok = ::futimens(fd, times) == 0;
  }
  ok = ::close(fd) == 0 && ok;
  if (ok) return NewFile::Written;
  ::unlink(native.constData());
  return NewFile::Failed;
}

namespace {

// Everything but folders, as QDir's Files and System filters together list: symbolic links
// count by what they point to, and a broken one is listed.
bool IsListedFile(int folderFd, const dirent& entry) {
  switch (entry.d_type) {
    case DT_DIR:
      return false;
    case DT_LNK:
    case DT_UNKNOWN: {
      struct stat info {};
      if (::fstatat(folderFd, entry.d_name, &info, 0) != 0) return true;
      return !S_ISDIR(info.st_mode);
    }
    default:
      return true;
  }
}

}  // namespace

// readdir and the type each entry carries: the main timer lists the task folder every second,
// and QDir's listing, which builds a QFileInfo per entry, takes twice as long.
QStringList ListFiles(const QString& folder, const QString& suffix) {
  if (folder.isEmpty()) return {};
  DIR* dir = ::opendir(QFile::encodeName(folder).constData());
  if (!dir) return {};
  const int folderFd = ::dirfd(dir);
  QStringList names;
  while (const dirent* entry = ::readdir(dir)) {
    if (std::strcmp(entry->d_name, ".") == 0 || std::strcmp(entry->d_name, "..") == 0) continue;
    if (!IsListedFile(folderFd, *entry)) continue;
    QString name = QFile::decodeName(entry->d_name);
    if (name.endsWith(suffix, Qt::CaseInsensitive)) names << std::move(name);
  }
  ::closedir(dir);
  return names;
}

QList<FileStamp> ListFileStamps(const QString& folder) {
  if (folder.isEmpty()) return {};
  DIR* dir = ::opendir(QFile::encodeName(folder).constData());
  if (!dir) return {};
  const int folderFd = ::dirfd(dir);
  QList<FileStamp> stamps;
  while (const dirent* entry = ::readdir(dir)) {
    if (std::strcmp(entry->d_name, ".") == 0 || std::strcmp(entry->d_name, "..") == 0) continue;
    if (entry->d_type == DT_DIR) continue;
    struct stat info {};
    if (::fstatat(folderFd, entry->d_name, &info, AT_SYMLINK_NOFOLLOW) != 0) continue;
    if (S_ISDIR(info.st_mode)) continue;
    stamps << FileStamp{
        QFile::decodeName(entry->d_name), static_cast<qint64>(info.st_size),
        static_cast<qint64>(info.st_mtim.tv_sec) * 1000 + info.st_mtim.tv_nsec / 1000000};
  }
  ::closedir(dir);
  return stamps;
}

std::optional<std::int64_t> FreeSpace(const QString& path) {
  if (path.isEmpty() || !QDir::isAbsolutePath(path) || path.startsWith(QLatin1String("//")))
    return std::nullopt;
  struct statvfs info {};
  if (::statvfs(QFile::encodeName(path).constData(), &info) != 0) return std::nullopt;
  return static_cast<std::int64_t>(info.f_bavail) * static_cast<std::int64_t>(info.f_frsize);
}

}  // namespace orvex::platform::files
