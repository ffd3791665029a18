#pragma once

#include <QString>

namespace orvex {

// A private-profile INI file with the Windows rules: sections and keys compare without case;
// comments, unknown lines and their order survive a write; a missing file, section or key
// reads as the default, an empty value reads empty; surrounding quotes of a value are dropped.
// Every call reads the file anew, so two instances sharing it see each other's writes.
class IniFile {
 public:
  static constexpr int kMaxValueLength = 256;

  explicit IniFile(QString path);

  const QString& path() const { return path_; }

  // At most maxLength characters.
  QString Read(const QString& section, const QString& key, const QString& defaultValue,
               int maxLength = kMaxValueLength) const;
  // Replaces the value in place, or appends the key to its section, or the section to the
  // file. False when the file cannot be written.
  bool Write(const QString& section, const QString& key, const QString& value) const;

 private:
  QString path_;
};

}  // namespace orvex
