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
// Whether a symbolic link in the file's place is followed. Files the program makes or appends to
// under names of its own folders refuse a link: one planted there would have the program write
// (or read out) whatever it points to. A file its user may have linked elsewhere (the settings)
// follows it.
enum class Links { Follow, Refuse };

// Appends the bytes whole or not at all: a single write on the file opened for appending, so
// lines of two processes appending at once never mix, and a short write (a full disk, a size
// limit) is cut off again, so no torn line is left for the next one to run on from. A link in
// the file's place is refused. False when the file cannot be opened or the bytes not written.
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
                                  FileStamp* stamp = nullptr, Links links = Links::Follow);
// Replaces the file's content as a whole: readers see either the old or the new content. The
// stamp, when asked for, is the written file's. With Links::Refuse a link in the file's place
// fails and is left as it is.
bool WriteAll(const QString& path, const QByteArray& bytes, FileStamp* stamp = nullptr,
              Links links = Links::Follow);
// Whether something is at the path that is a symbolic link (a dangling one too).
bool IsLink(const QString& path);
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
