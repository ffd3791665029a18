#include "core/text_lines.h"

#include <QStringDecoder>
#include <array>

namespace orvex {

namespace {

// 0x80 to 0x9F; the five bytes Windows-1252 leaves out map to the control characters of the
// same number, as Windows itself reads them.
constexpr std::array<char16_t, 32> kWindows1252High{
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

QString FromWindows1252(QByteArrayView bytes) {
  QString text(bytes.size(), Qt::Uninitialized);
  QChar* out = text.data();
  for (const char byte : bytes) {
    const auto value = static_cast<unsigned char>(byte);
    *out++ = (value >= 0x80 && value < 0xA0) ? QChar(kWindows1252High[value - 0x80])
                                             : QChar(static_cast<char16_t>(value));
  }
  return text;
}

// The text, or nothing when the bytes are not valid UTF-8. A byte order mark is text here; only
// the start of a file drops it.
std::optional<QString> FromValidUtf8(QByteArrayView bytes) {
  QStringDecoder decoder(QStringConverter::Utf8, QStringConverter::Flag::Stateless |
                                                     QStringConverter::Flag::ConvertInitialBom);
  QString text = decoder(bytes);
  if (decoder.hasError()) return std::nullopt;
  return text;
}

QStringList SplitLines(const QString& text) {
  QStringList lines = text.split(QLatin1Char('\n'));
  if (lines.last().isEmpty()) lines.removeLast();
  for (QString& line : lines) {
    if (line.endsWith(QLatin1Char('\r'))) line.chop(1);
  }
  return lines;
}

}  // namespace

QString DecodeTextLine(QByteArrayView bytes) {
  std::optional<QString> text = FromValidUtf8(bytes);
  return text ? std::move(*text) : FromWindows1252(bytes);
}

QByteArrayView WithoutByteOrderMark(QByteArrayView content) {
  return content.startsWith("\xEF\xBB\xBF") ? content.sliced(3) : content;
}

QStringList TextFileLines(const QByteArray& file) {
  const QByteArrayView content = WithoutByteOrderMark(file);
  // Files written here are UTF-8 throughout; only a file that is not needs a look at each line.
  if (const std::optional<QString> text = FromValidUtf8(content)) return SplitLines(*text);
  QStringList lines;
  qsizetype start = 0;
  while (start < content.size()) {
    qsizetype end = content.indexOf('\n', start);
    const qsizetype next = end < 0 ? content.size() : end + 1;
    if (end < 0) end = content.size();
    const qsizetype textEnd = (end > start && content[end - 1] == '\r') ? end - 1 : end;
    lines << DecodeTextLine(content.sliced(start, textEnd - start));
    start = next;
  }
  return lines;
}

}  // namespace orvex
