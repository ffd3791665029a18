#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

#include "core/rec_tool_ini.h"

namespace orvexrec {

// Read-only view of an INI file. Section and key names compare without case, as the Windows
// profile functions that the Orvex Start side uses for the same file do. [PRESETS] alone is
// read as the program's channel box reads it (its exact header line, its entries to the next
// section), so that the tool knows exactly the presets the program offers.
class IniFile {
 public:
  // Far more than presets and profiles take, thousands of imported channels included; the size
  // Orvex Start and the guide tool read too.
  static constexpr qint64 kMaxFileBytes = orvex::kRecToolIniMaxBytes;

  // A missing or unreadable file gives an empty IniFile.
  static IniFile Load(const QString& path);
  static IniFile Parse(const QString& text);
  static IniFile FromLines(const QStringList& lines);

  bool HasSection(const QString& section) const;
  QString Value(const QString& section, const QString& key, const QString& fallback = {}) const;
  // Nothing when the key is missing; an empty text when it is there without a value.
  std::optional<QString> FindValue(const QString& section, const QString& key) const;
  // Key names of a section in file order, duplicates included.
  QStringList Keys(const QString& section) const;

 private:
  struct Entry {
    QString key;
    QString value;
  };
  struct Section {
    QString name;
    QList<Entry> entries;
  };
  const Section* FindSection(const QString& section) const;

  QList<Section> sections_;
};

}  // namespace orvexrec
