#pragma once

#include <QString>
#include <cstdint>
#include <optional>
#include <vector>

#include "core/ini_document.h"
#include "platform/files.h"

namespace orvex {

// A private-profile INI file with the Windows rules of IniDocument: a missing file, section or
// key reads as the default, an empty value reads empty; lines a write does not change keep
// their bytes. Every call looks at the file anew: its parsed content is kept only while the
// file's size, modification time and inode stay as they were, so two instances sharing it see
// each other's writes.
class IniFile {
 public:
  static constexpr int kMaxValueLength = 256;
  // Settings and profile files are small; a larger file reads as unreadable.
  static constexpr std::int64_t kMaxFileBytes = 16 * 1024 * 1024;

  explicit IniFile(QString path);

  const QString& path() const { return path_; }

  // The file as it reads now, kept: later reads give these values whatever happens on disk, and
  // writes are refused.
  IniFile Frozen() const;

  // At most maxLength characters. A file that cannot be read (not a regular file, over the
  // size limit, no rights) reads as missing.
  QString Read(const QString& section, const QString& key, const QString& defaultValue,
               int maxLength = kMaxValueLength) const;
  // Replaces the value in place, or appends the key to its section, or the section to the
  // file. False when the file cannot be written, when it exists but cannot be read (it is left
  // alone rather than replaced by the one key), or when a name would break the file's structure.
  bool Write(const QString& section, const QString& key, const QString& value) const;

  // While one lives, writes change the file's content in memory and reads see them; when it
  // ends, the file is written once, with the writes applied to what is on disk then. Closing
  // the main window writes some seventy keys, each of which would rewrite the whole file.
  // A write inside returns true unless a name is refused; a failure at the end is silent.
  class Batch {
   public:
    explicit Batch(const IniFile& file);
    ~Batch();
    Batch(const Batch&) = delete;
    Batch& operator=(const Batch&) = delete;

   private:
    const IniFile& file_;
  };

 private:
  struct PendingWrite {
    QString section;
    QString key;
    QString value;
  };
  enum class State { Missing, Readable, Unreadable };
  struct Snapshot {
    State state = State::Missing;
    IniDocument document;
    platform::files::FileStamp stamp;
    // False while the file was changed too recently for its stamp to tell a later change
    // apart: time stamps have a coarse grain.
    bool settled = false;
  };

  Snapshot& Current() const;
  bool WriteFile(Snapshot& current) const;

  QString path_;
  mutable std::optional<Snapshot> cache_;
  mutable int batches_ = 0;
  bool frozen_ = false;
  mutable std::vector<PendingWrite> pending_;
};

}  // namespace orvex
