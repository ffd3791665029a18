#include "ini_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QFile>

#include "core/text_lines.h"
#include "preset.h"
#include "rules/recording/catalogue.h"

namespace orvexrec {

namespace {

const QString kPresetsHeader = QStringLiteral("[PRESETS]");

QString EntryValue(const QString& text) {
  QString value = text.trimmed();
  if (value.size() >= 2 && value.startsWith(QLatin1Char('"')) && value.endsWith(QLatin1Char('"')))
    value = value.mid(1, value.size() - 2);
  return value;
}

}  // namespace

IniFile IniFile::Load(const QString& path) {
  // Only a regular file of an INI file's size: a pipe in its place must not hang the tool.
  const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return {};
  struct stat info {};
  QFile file;
  if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode) || info.st_size > kMaxFileBytes ||
      !file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
    ::close(fd);
    return {};
  }
  const QByteArray content = file.read(kMaxFileBytes + 1);
  if (content.size() > kMaxFileBytes) return {};
  // Decoded line by line as the program decodes the file: UTF-8, else Windows-1252.
  return FromLines(orvex::TextFileLines(content));
}

IniFile IniFile::Parse(const QString& text) {
  QStringList lines = text.split(QLatin1Char('\n'));
  for (QString& line : lines) {
    if (line.endsWith(QLatin1Char('\r'))) line.chop(1);
  }
  return FromLines(lines);
}

IniFile IniFile::FromLines(const QStringList& lines) {
  IniFile ini;
  Section* current = nullptr;
  for (QString line : lines) {
    line = line.trimmed();
    if (line.isEmpty() || line.startsWith(QLatin1Char(';')) || line.startsWith(QLatin1Char('#')))
      continue;
    if (line.startsWith(QLatin1Char('['))) {
      const qsizetype close = line.indexOf(QLatin1Char(']'));
      if (close < 0) continue;
      const QString name = line.mid(1, close - 1).trimmed();
      // [PRESETS] comes from the program's rule below; under a header that only looks like
      // it, the program finds no presets, and neither does the tool.
      current = name.compare(kPresetsSection, Qt::CaseInsensitive) == 0
                    ? nullptr
                    : &ini.sections_.emplace_back(Section{name, {}});
      continue;
    }
    const qsizetype eq = line.indexOf(QLatin1Char('='));
    if (eq < 0 || current == nullptr) continue;
    current->entries.append(Entry{line.left(eq).trimmed(), EntryValue(line.mid(eq + 1))});
  }
  // A later [PRESETS] adds to the first, as a section that appears twice does.
  Section presets{kPresetsSection, {}};
  bool found = false;
  for (qsizetype i = lines.indexOf(kPresetsHeader); i >= 0;
       i = lines.indexOf(kPresetsHeader, i + 1)) {
    found = true;
    const QList<orvex::PresetEntry> entries = orvex::PresetEntries(lines.mid(i)).value();
    for (const orvex::PresetEntry& entry : entries)
      presets.entries.append(Entry{entry.name, EntryValue(entry.value)});
  }
  if (found) ini.sections_.prepend(presets);
  return ini;
}

const IniFile::Section* IniFile::FindSection(const QString& section) const {
  for (const Section& s : sections_) {
    if (s.name.compare(section, Qt::CaseInsensitive) == 0) return &s;
  }
  return nullptr;
}

bool IniFile::HasSection(const QString& section) const { return FindSection(section) != nullptr; }

QString IniFile::Value(const QString& section, const QString& key, const QString& fallback) const {
  return FindValue(section, key).value_or(fallback);
}

std::optional<QString> IniFile::FindValue(const QString& section, const QString& key) const {
  // A section that appears twice is searched in both places, first one first.
  for (const Section& s : sections_) {
    if (s.name.compare(section, Qt::CaseInsensitive) != 0) continue;
    for (const Entry& e : s.entries) {
      if (e.key.compare(key, Qt::CaseInsensitive) == 0) return e.value;
    }
  }
  return std::nullopt;
}

QStringList IniFile::Keys(const QString& section) const {
  QStringList keys;
  for (const Section& s : sections_) {
    if (s.name.compare(section, Qt::CaseInsensitive) != 0) continue;
    for (const Entry& e : s.entries) keys.append(e.key);
  }
  return keys;
}

}  // namespace orvexrec
