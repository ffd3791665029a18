#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>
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
std::optional<QByteArray> ReadAll(const QString& path);
// Replaces the file's content as a whole: readers see either the old or the new content.
bool WriteAll(const QString& path, const QByteArray& bytes);
bool Remove(const QString& path);
enum class NewFile { Written, NameTaken, Failed };
// Creates a file that does not exist yet with the bytes and, when given, the modification time.
// NameTaken when something of that name exists; a file that could not be written whole is
// removed again.
NewFile WriteNew(const QString& path, const QByteArray& bytes,
                 const std::optional<QDateTime>& modified = std::nullopt);
// Names (not paths) of the plain files in the folder whose names end in the suffix, hidden
// files included, in the order the folder lists them.
QStringList ListFiles(const QString& folder, const QString& suffix);
struct FileStamp {
  QString name;
  qint64 size = 0;
  qint64 modifiedMs = 0;  // since the epoch
};
// The plain files of the folder (not following links), hidden ones included, with size and
// modification time.
QList<FileStamp> ListFileStamps(const QString& folder);
// Free bytes on the file system that holds the path, or nothing when it cannot be told.
std::optional<std::int64_t> FreeSpace(const QString& path);

}  // namespace orvex::platform::files
