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
#include <algorithm>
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
  if (path.isEmpty()) return false;
  const QByteArray native = QFile::encodeName(path);
  // Non-blocking, so a pipe in the file's place fails at once instead of waiting for a reader.
  const int fd = ::open(native.constData(),
                        O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC | O_NONBLOCK | O_NOFOLLOW, 0644);
  if (fd < 0) return false;
  ssize_t written = ::write(fd, bytes.constData(), static_cast<size_t>(bytes.size()));
  while (written < 0 && errno == EINTR)
    written = ::write(fd, bytes.constData(), static_cast<size_t>(bytes.size()));
  bool whole = written == bytes.size();
  if (!whole && written > 0) {
    // The piece ends where the file now ends, unless another writer has appended since; its
    // line is not ours to cut.
    struct stat info {};
    const off_t end = ::lseek(fd, 0, SEEK_CUR);
    if (end >= written && ::fstat(fd, &info) == 0 && S_ISREG(info.st_mode) && info.st_size == end) {
      [[maybe_unused]] const int ignored = ::ftruncate(fd, end - written);
    }
  }
  whole = ::close(fd) == 0 && whole;
  return whole;
}

bool IsLink(const QString& path) {
  struct stat info {};
  return !path.isEmpty() && ::lstat(QFile::encodeName(path).constData(), &info) == 0 &&
         S_ISLNK(info.st_mode);
}

namespace {

FileStamp StampFrom(const struct stat& info) {
  const auto nanoseconds = [](const timespec& time) {
    return static_cast<std::int64_t>(time.tv_sec) * 1'000'000'000 + time.tv_nsec;
  };
  return FileStamp{static_cast<std::uint64_t>(info.st_dev), static_cast<std::uint64_t>(info.st_ino),
                   static_cast<std::int64_t>(info.st_size), nanoseconds(info.st_mtim)};
}

class FdCloser {
 public:
  explicit FdCloser(int fd) : fd_(fd) {}
  ~FdCloser() { ::close(fd_); }
  FdCloser(const FdCloser&) = delete;
  FdCloser& operator=(const FdCloser&) = delete;

 private:
  int fd_;
};

}  // namespace

std::optional<FileStamp> StampOf(const QString& path) {
  struct stat info {};
  if (path.isEmpty() || ::stat(QFile::encodeName(path).constData(), &info) != 0 ||
      !S_ISREG(info.st_mode))
    return std::nullopt;
  return StampFrom(info);
}

std::optional<QByteArray> ReadAll(const QString& path, std::int64_t maxBytes, FileStamp* stamp,
                                  Links links) {
  if (path.isEmpty() || maxBytes < 0) return std::nullopt;
  const QByteArray native = QFile::encodeName(path);
  const bool follow = links == Links::Follow;
  // Devices are not even opened: opening one can have effects of its own.
  struct stat info {};
  const int looked =
      follow ? ::stat(native.constData(), &info) : ::lstat(native.constData(), &info);
  if (looked != 0 || !S_ISREG(info.st_mode)) return std::nullopt;
  const int fd = ::open(native.constData(),
                        O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK | (follow ? 0 : O_NOFOLLOW));
  if (fd < 0) return std::nullopt;
  const FdCloser closer(fd);
  // The name may have been pointed at something else since the first look.
  if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode) || info.st_size > maxBytes)
    return std::nullopt;

  // The file may grow while it is read: one byte more than the limit tells.
  QByteArray bytes(static_cast<qsizetype>(std::min<std::int64_t>(info.st_size, maxBytes) + 1),
                   Qt::Uninitialized);
  std::int64_t total = 0;
  while (true) {
    if (total == bytes.size()) {
      if (total > maxBytes) return std::nullopt;
      bytes.resize(static_cast<qsizetype>(std::min<std::int64_t>(total * 2, maxBytes + 1)));
    }
    const ssize_t got = ::read(fd, bytes.data() + total, static_cast<size_t>(bytes.size() - total));
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) return std::nullopt;
    if (got == 0) break;
    total += got;
  }
  if (total > maxBytes) return std::nullopt;
  bytes.truncate(static_cast<qsizetype>(total));
  if (stamp) *stamp = StampFrom(info);
  return bytes;
}

bool WriteAll(const QString& path, const QByteArray& bytes, FileStamp* stamp, Links links) {
  // QSaveFile writes to a link's target; a link found here is refused before it is opened.
  if (links == Links::Refuse && IsLink(path)) return false;
  QSaveFile file(path);
  // A file in a folder we may not create files in can still be rewritten in place.
  file.setDirectWriteFallback(true);
  if (!file.open(QIODevice::WriteOnly)) return false;
  if (file.write(bytes) != bytes.size() || !file.flush()) {
    file.cancelWriting();
    return false;
  }
  // The written file's stamp: a rename keeps its inode, size and modification time.
  struct stat info {};
  const bool stamped = ::fstat(file.handle(), &info) == 0;
  if (!file.commit()) return false;
  if (stamp) *stamp = stamped ? StampFrom(info) : FileStamp{};
  return true;
}

// unlink alone: the media player's folder is emptied file by file at every list rebuild.
bool Remove(const QString& path) {
  return !path.isEmpty() && ::unlink(QFile::encodeName(path).constData()) == 0;
}

NewFile WriteNew(const QString& path, const QByteArray& bytes,
                 const std::optional<QDateTime>& modified) {
  if (path.isEmpty()) return NewFile::Failed;
  const QByteArray native = QFile::encodeName(path);
  // O_EXCL never follows a link: one in the file's place takes the name like any file.
  const int fd =
      ::open(native.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0644);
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

// Regular files, and links to them; anything else would block or mislead a reader.
bool IsListedFile(int folderFd, const dirent& entry) {
  switch (entry.d_type) {
    case DT_REG:
      return true;
    case DT_LNK:
    case DT_UNKNOWN: {
      struct stat info {};
      return ::fstatat(folderFd, entry.d_name, &info, 0) == 0 && S_ISREG(info.st_mode);
    }
    default:
      return false;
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

QList<ListedFile> ListFileStamps(const QString& folder) {
  if (folder.isEmpty()) return {};
  DIR* dir = ::opendir(QFile::encodeName(folder).constData());
  if (!dir) return {};
  const int folderFd = ::dirfd(dir);
  QList<ListedFile> stamps;
  while (const dirent* entry = ::readdir(dir)) {
    if (std::strcmp(entry->d_name, ".") == 0 || std::strcmp(entry->d_name, "..") == 0) continue;
    if (entry->d_type == DT_DIR) continue;
    struct stat info {};
    if (::fstatat(folderFd, entry->d_name, &info, AT_SYMLINK_NOFOLLOW) != 0) continue;
    if (S_ISDIR(info.st_mode)) continue;
    stamps << ListedFile{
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
