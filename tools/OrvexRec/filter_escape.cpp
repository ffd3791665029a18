#include "filter_escape.h"

namespace orvexrec {
namespace {

QString BackslashEscape(const QString& text, QLatin1StringView specials) {
  QString out;
  out.reserve(text.size() * 2);
  for (QChar c : text) {
    // Control characters have no business in an on-screen name and could upset the parser.
    if (c.unicode() < 0x20 || c.unicode() == 0x7f) c = QLatin1Char(' ');
    if (specials.contains(c)) out += QLatin1Char('\\');
    out += c;
  }
  return out;
}

}  // namespace

// Blanks are escaped too: ffmpeg trims unescaped blanks at both ends of every token.
QString EscapeFilterOptionValue(const QString& value) {
  return BackslashEscape(value, QLatin1StringView("\\':= "));
}

QString EscapeFilterGraphText(const QString& text) {
  return BackslashEscape(text, QLatin1StringView("\\'[],;= "));
}

QString EscapeFilterValue(const QString& value) {
  return EscapeFilterGraphText(EscapeFilterOptionValue(value));
}

}  // namespace orvexrec
