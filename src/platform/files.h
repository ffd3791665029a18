#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <optional>

// File and folder access. The same code serves the program and its tests; tests point it at a
// temporary folder.
namespace orvex::platform::files {

bool Exists(const QString& path);
bool IsFolder(const QString& path);
// A folder whose entries can be read: false when it is missing, not a folder, or locked away.
bool IsReadableFolder(const QString& path);
// Creates one folder; false when it exists already or cannot be made.
bool MakeFolder(const QString& path);
// Appends the bytes with a single write on a file opened for appending, so lines of two
// processes appending at once never mix. False when the file cannot be opened or written.
bool Append(const QString& path, const QByteArray& bytes);

// What tells one state of a file from another: a write changes its size or modification time,
// a replacement its inode.
struct FileStamp {
  std::uint64_t device = 0;
  std::uint64_t inode = 0;
  std::int64_t size = 0;
  std::int64_t modifiedNs = 0;
  bool operator==(const FileStamp&) const = default;
};
// The stamp of a regular file; nothing for a missing file or anything else.
std::optional<FileStamp> StampOf(const QString& path);

// The content of a regular file of at most maxBytes, and its stamp when asked for. Nothing when
// the file is missing, unreadable, larger, or not a regular file: a pipe or a device would block
// the program or never end. The file is opened without blocking and checked before any read.
std::optional<QByteArray> ReadAll(const QString& path, std::int64_t maxBytes,
                                  FileStamp* stamp = nullptr);
// Replaces the file's content as a whole: readers see either the old or the new content. The
// stamp, when asked for, is the written file's.
bool WriteAll(const QString& path, const QByteArray& bytes, FileStamp* stamp = nullptr);
bool Remove(const QString& path);
enum class NewFile { Written, NameTaken, Failed };
// Creates a file that does not exist yet with the bytes and, when given, the modification time.
// NameTaken when something of that name exists; a file that could not be written whole is
// removed again.
NewFile WriteNew(const QString& path, const QByteArray& bytes,
                 const std::optional<QDateTime>& modified = std::nullopt);
// Names (not paths) of the regular files in the folder whose names end in the suffix, hidden
// files and links to regular files included, in the order the folder lists them. Pipes,
// devices, sockets, folders and broken links are left out.
QStringList ListFiles(const QString& folder, const QString& suffix);
struct ListedFile {
  QString name;
  qint64 size = 0;
  qint64 modifiedMs = 0;  // since the epoch
};
// The plain files of the folder (not following links), hidden ones included, with size and
// modification time.
QList<ListedFile> ListFileStamps(const QString& folder);
// Free bytes on the file system that holds the path, or nothing when it cannot be told.
std::optional<std::int64_t> FreeSpace(const QString& path);

}  // namespace orvex::platform::files
