#include "rules/guide/export_file.h"

#include <QStringList>

namespace orvex {

namespace {

constexpr QChar kQuote = u'"';
constexpr QChar kComma = u',';

// The fields of one line, or nothing when a quoted field is left open.
std::optional<QStringList> SplitFields(QStringView line) {
  QStringList fields;
  QString field;
  qsizetype pos = 0;
  const qsizetype size = line.size();
  while (true) {
    field.clear();
    // Blanks before an opening quote do not count, so ` "a, b"` is still quoted.
    qsizetype start = pos;
    while (start < size && line[start] == u' ') ++start;
    if (start < size && line[start] == kQuote) {
      pos = start + 1;
      bool closed = false;
      while (pos < size) {
        if (line[pos] == kQuote) {
          if (pos + 1 < size && line[pos + 1] == kQuote) {
            field += kQuote;
            pos += 2;
            continue;
          }
          closed = true;
          ++pos;
          break;
        }
        field += line[pos++];
      }
      if (!closed) return std::nullopt;
      // Text between the closing quote and the comma belongs to the field as written.
      while (pos < size && line[pos] != kComma) field += line[pos++];
    } else {
      while (pos < size && line[pos] != kComma) field += line[pos++];
    }
    fields << field;
    if (pos >= size) return fields;
    ++pos;  // the comma
  }
}

}  // namespace

QList<ExportRecord> ReadExportRecords(const QByteArray& content) {
  QString text = QString::fromUtf8(content);
  if (text.startsWith(QChar(0xFEFF))) text.remove(0, 1);
  QList<ExportRecord> records;
  const QStringView view(text);
  qsizetype lineStart = 0;
  while (lineStart < view.size()) {
    qsizetype lineEnd = view.indexOf(u'\n', lineStart);
    const bool ended = lineEnd >= 0;
    if (!ended) lineEnd = view.size();
    QStringView line = view.sliced(lineStart, lineEnd - lineStart);
    if (line.endsWith(u'\r')) line.chop(1);
    lineStart = lineEnd + 1;
    if (line.trimmed().isEmpty()) continue;
    const std::optional<QStringList> fields = SplitFields(line);
    if (!fields || fields->size() != 5) continue;
    ExportRecord record;
    for (int index = 0; index < 5; ++index) record[index] = fields->at(index);
    records << record;
  }
  return records;
}

}  // namespace orvex
