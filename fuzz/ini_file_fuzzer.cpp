// The settings file: any content parses; a write changes exactly its key and keeps the bytes
// of every other line; what is written reads back, from memory and from the written bytes;
// the index of sections and keys answers as a plain scan of the lines does.
#include <QSet>
#include <optional>

#include "core/ini_document.h"
#include "core/text_lines.h"
#include "fuzz_support.h"

namespace orvex {
namespace {

QString Fold(const QString& name) { return name.trimmed().toCaseFolded(); }

std::optional<QString> HeaderName(const QString& line) {
  const QString text = line.trimmed();
  if (!text.startsWith(QLatin1Char('['))) return std::nullopt;
  const qsizetype close = text.indexOf(QLatin1Char(']'));
  return text.mid(1, close < 0 ? -1 : close - 1).trimmed();
}

std::optional<std::pair<QString, QString>> KeyAndValue(const QString& line) {
  const QString text = line.trimmed();
  if (text.isEmpty() || text.startsWith(QLatin1Char(';'))) return std::nullopt;
  const qsizetype equals = text.indexOf(QLatin1Char('='));
  if (equals < 0) return std::nullopt;
  return std::pair{text.left(equals).trimmed(), text.mid(equals + 1).trimmed()};
}

QString Unquoted(const QString& value) {
  if (value.size() >= 2) {
    const QChar first = value.front();
    if ((first == QLatin1Char('"') || first == QLatin1Char('\'')) && value.back() == first)
      return value.mid(1, value.size() - 2);
  }
  return value;
}

// The first section of the name, then its first key of the name, by walking the lines.
std::optional<QString> ScannedValue(const QStringList& lines, const QString& section,
                                    const QString& key) {
  if (section.contains(QLatin1Char('\n')) || key.contains(QLatin1Char('\n'))) return std::nullopt;
  qsizetype header = -1;
  qsizetype contentEnd = -1;
  for (qsizetype i = 0; i < lines.size(); ++i) {
    const std::optional<QString> name = HeaderName(lines[i]);
    if (header >= 0) {
      if (name) break;
      if (!lines[i].trimmed().isEmpty()) contentEnd = i + 1;
    } else if (name && Fold(*name) == Fold(section)) {
      header = i;
      contentEnd = i + 1;
    }
  }
  for (qsizetype i = header + 1; header >= 0 && i < contentEnd; ++i) {
    const auto entry = KeyAndValue(lines[i]);
    if (entry && Fold(entry->first) == Fold(key)) return Unquoted(entry->second);
  }
  return std::nullopt;
}

// The lines' bytes without their ends.
QList<QByteArray> RawLines(const QByteArray& content) {
  QList<QByteArray> lines = content.split('\n');
  if (lines.last().isEmpty()) lines.removeLast();
  for (QByteArray& line : lines) {
    if (line.endsWith('\r')) line.chop(1);
  }
  return lines;
}

// The written lines are the old ones with one replaced, one inserted, or a header and a key
// added at the end.
bool KeepsUntouchedLines(const QList<QByteArray>& before, const QList<QByteArray>& after) {
  qsizetype prefix = 0;
  while (prefix < before.size() && prefix < after.size() && before[prefix] == after[prefix])
    ++prefix;
  qsizetype suffix = 0;
  while (suffix < before.size() - prefix && suffix < after.size() - prefix &&
         before[before.size() - 1 - suffix] == after[after.size() - 1 - suffix])
    ++suffix;
  const qsizetype removed = before.size() - prefix - suffix;
  const qsizetype added = after.size() - prefix - suffix;
  return (removed == 1 && added == 1) || (removed == 0 && added == 1) ||
         (removed == 0 && added == 2 && suffix == 0) || (removed == 0 && added == 0);
}

QString Describe(const QString& section, const QString& key) {
  return QStringLiteral("[%1] %2").arg(section, key);
}

}  // namespace
}  // namespace orvex

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace orvex;
  fuzz::Fields in(data, size);
  const QByteArray content = in.Bytes();
  const QString section = in.Text();
  const QString key = in.Text();
  const QString value = in.Text();

  const IniDocument document(content);
  FUZZ_CHECK(document.Content() == content, QStringLiteral("a document nobody wrote changed"));
  const QStringList lines = TextFileLines(content);

  // The names to ask for: every header and key of the content, and the written one.
  QList<std::pair<QString, QString>> probes{{section, key}};
  QString current;
  for (const QString& line : lines) {
    if (probes.size() >= 64) break;
    if (const auto name = HeaderName(line)) {
      current = *name;
    } else if (const auto entry = KeyAndValue(line)) {
      probes.append({current, entry->first});
    }
  }
  for (const auto& [s, k] : probes) {
    FUZZ_CHECK(document.Value(s, k) == ScannedValue(lines, s, k), Describe(s, k));
  }

  IniDocument written = document;
  const bool accepted = written.Write(section, key, value);
  FUZZ_CHECK(
      accepted == (IniDocument::IsValidSectionName(section) && IniDocument::IsValidKeyName(key)),
      Describe(section, key));
  if (!accepted) {
    FUZZ_CHECK(written.Content() == content, QStringLiteral("a refused write changed the file"));
    return 0;
  }
  QString safeValue = value;
  safeValue.replace(QLatin1Char('\r'), QLatin1Char(' '))
      .replace(QLatin1Char('\n'), QLatin1Char(' '));
  const QString expected = Unquoted(safeValue.trimmed());
  const QByteArray bytes = written.Content();
  const IniDocument reread(bytes);
  const QStringList writtenLines = TextFileLines(bytes);
  FUZZ_CHECK(written.Value(section, key) == expected, Describe(section, key));
  FUZZ_CHECK(reread.Value(section, key) == expected, Describe(section, key));
  FUZZ_CHECK(reread.Content() == bytes, QStringLiteral("the written bytes do not parse back"));
  FUZZ_CHECK(KeepsUntouchedLines(RawLines(content), RawLines(bytes)),
             QStringLiteral("a write touched other lines"));

  for (const auto& [s, k] : probes) {
    const std::optional<QString> now = written.Value(s, k);
    FUZZ_CHECK(now == ScannedValue(writtenLines, s, k), Describe(s, k));
    FUZZ_CHECK(reread.Value(s, k) == now, Describe(s, k));
    const bool same = Fold(s) == Fold(section) && Fold(k) == Fold(key);
    if (!same) FUZZ_CHECK(now == document.Value(s, k), Describe(s, k));
  }
  return 0;
}
