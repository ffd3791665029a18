/*
 * Turns text into numbers leniently or strictly. NumberValue scans the longest numeric start of a
 * text and converts just that part; IntegerValue builds on it and keeps the result within int.
 * DigitsValue is the strict way: it accepts nothing but digits and reports failure instead of
 * giving 0.
 */
#include "core/numbers.h"

#include <cmath>
#include <limits>

namespace orvex {

namespace {
// The blanks and digits of "\s" and "\d" in a pattern: ASCII only.
bool IsBlank(QChar c) { return c == u' ' || (c >= u'\t' && c <= u'\r'); }
bool IsDigit(QChar c) { return c >= u'0' && c <= u'9'; }
}  // namespace

// The longest leading "[+-]?(\d+\.?\d*|\.\d+)([eE][+-]?\d+)?" after blanks, scanned by hand:
// a regular expression here would load and compile PCRE2 at start-up for a few characters.
double NumberValue(const QString& text) {
  const qsizetype size = text.size();
  qsizetype at = 0;
  while (at < size && IsBlank(text[at])) ++at;
  const qsizetype start = at;
  if (at < size && (text[at] == u'+' || text[at] == u'-')) ++at;
  const qsizetype integerStart = at;
  while (at < size && IsDigit(text[at])) ++at;
  const bool integerDigits = at > integerStart;
  bool fractionDigits = false;
  if (at < size && text[at] == u'.') {
    qsizetype end = at + 1;
    while (end < size && IsDigit(text[end])) ++end;
    fractionDigits = end > at + 1;
    // The point counts only next to a digit: "5." is 5, while "." alone leaves no number and gives
    // 0.
    if (integerDigits || fractionDigits) at = end;
  }
  if (!integerDigits && !fractionDigits) return 0.0;
  if (at < size && (text[at] == u'e' || text[at] == u'E')) {
    // The exponent is scanned with its own index, so "12e+" without exponent digits still reads as
    // 12.
    qsizetype end = at + 1;
    if (end < size && (text[end] == u'+' || text[end] == u'-')) ++end;
    const qsizetype exponentStart = end;
    while (end < size && IsDigit(text[end])) ++end;
    if (end > exponentStart) at = end;
  }
  const double value = QStringView(text).mid(start, at - start).toDouble();
  // An overflow such as "1e999" converts to infinity and is returned as 0.
  return std::isfinite(value) ? value : 0.0;
}

int IntegerValue(const QString& text) {
  const double value = std::trunc(NumberValue(text));
  // Converting a double outside the range of int is undefined, so "1e10" becomes 2147483647 before
  // the cast.
  if (value >= std::numeric_limits<int>::max()) return std::numeric_limits<int>::max();
  if (value <= std::numeric_limits<int>::min()) return std::numeric_limits<int>::min();
  return static_cast<int>(value);
}

bool AllDigits(QStringView text) {
  for (const QChar c : text) {
    if (c < u'0' || c > u'9') return false;
  }
  return true;
}

std::optional<int> DigitsValue(const QString& text) {
  // AllDigits is true for an empty text, so emptiness needs its own test.
  if (text.isEmpty() || !AllDigits(text)) return std::nullopt;
  bool ok = false;
  const int value = text.toInt(&ok);
  if (!ok) return std::nullopt;
  return value;
}

QString FormatTwoDecimals(double value) { return QString::number(value, 'f', 2); }

}  // namespace orvex
