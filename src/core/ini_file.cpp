#include "core/ini_file.h"

#include <QStringList>
#include <optional>

#include "core/text_lines.h"
#include "platform/files.h"

namespace orvex {

namespace {

QStringList ReadLines(const QString& path) {
  const std::optional<QByteArray> bytes = platform::files::ReadAll(path);
  return bytes ? TextFileLines(*bytes) : QStringList();
}

// The section a header line opens, or nothing for other lines.
std::optional<QString> SectionName(const QString& line) {
  const QString text = line.trimmed();
  if (!text.startsWith(QLatin1Char('['))) return std::nullopt;
  const qsizetype close = text.indexOf(QLatin1Char(']'));
  return text.mid(1, close < 0 ? -1 : close - 1).trimmed();
}

struct KeyLine {
  QString key;
  QString value;
};

std::optional<KeyLine> ParseKeyLine(const QString& line) {
  const QString text = line.trimmed();
  if (text.isEmpty() || text.startsWith(QLatin1Char(';'))) return std::nullopt;
  const qsizetype equals = text.indexOf(QLatin1Char('='));
  if (equals < 0) return std::nullopt;
  return KeyLine{text.left(equals).trimmed(), text.mid(equals + 1).trimmed()};
}

bool SameName(const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) == 0; }

QString Unquoted(const QString& value) {
  if (value.size() >= 2) {
    const QChar first = value.front();
    if ((first == QLatin1Char('"') || first == QLatin1Char('\'')) && value.back() == first)
      return value.mid(1, value.size() - 2);
  }
  return value;
}

// Line positions of a section: its header and the end of its last non-blank line.
struct SectionSpan {
  qsizetype header = -1;
  qsizetype contentEnd = -1;
};

SectionSpan FindSection(const QStringList& lines, const QString& section) {
  SectionSpan span;
  for (qsizetype i = 0; i < lines.size(); ++i) {
    const std::optional<QString> name = SectionName(lines[i]);
    if (span.header >= 0) {
      if (name) break;
      if (!lines[i].trimmed().isEmpty()) span.contentEnd = i + 1;
    } else if (name && SameName(*name, section)) {
      span.header = i;
      span.contentEnd = i + 1;
    }
  }
  return span;
}

}  // namespace

IniFile::IniFile(QString path) : path_(std::move(path)) {}

QString IniFile::Read(const QString& section, const QString& key, const QString& defaultValue,
                      int maxLength) const {
  const QStringList lines = ReadLines(path_);
  const SectionSpan span = FindSection(lines, section);
  for (qsizetype i = span.header + 1; span.header >= 0 && i < span.contentEnd; ++i) {
    const std::optional<KeyLine> entry = ParseKeyLine(lines[i]);
    if (entry && SameName(entry->key, key)) return Unquoted(entry->value).left(maxLength);
  }
  return defaultValue.left(maxLength);
}

bool IniFile::Write(const QString& section, const QString& key, const QString& value) const {
  // A line break in a value would start a new line, and with it a key of its own.
  QString safeValue = value;
  safeValue.replace(QLatin1Char('\r'), QLatin1Char(' '))
      .replace(QLatin1Char('\n'), QLatin1Char(' '));

  QStringList lines = ReadLines(path_);
  const SectionSpan span = FindSection(lines, section);
  if (span.header < 0) {
    lines << QLatin1Char('[') + section + QLatin1Char(']') << key + QLatin1Char('=') + safeValue;
  } else {
    bool replaced = false;
    for (qsizetype i = span.header + 1; i < span.contentEnd && !replaced; ++i) {
      const std::optional<KeyLine> entry = ParseKeyLine(lines[i]);
      if (entry && SameName(entry->key, key)) {
        lines[i] = entry->key + QLatin1Char('=') + safeValue;
        replaced = true;
      }
    }
    if (!replaced) lines.insert(span.contentEnd, key + QLatin1Char('=') + safeValue);
  }
  return platform::files::WriteAll(
      path_, (lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")).toUtf8());
}

}  // namespace orvex
