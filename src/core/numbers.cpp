#include "core/numbers.h"

#include <QRegularExpression>
#include <cmath>
#include <limits>

namespace orvex {

double NumberValue(const QString& text) {
  static const QRegularExpression kLeadingNumber(
      QStringLiteral(R"(^\s*([+-]?(\d+\.?\d*|\.\d+)([eE][+-]?\d+)?))"));
  const QRegularExpressionMatch match = kLeadingNumber.match(text);
  if (!match.hasMatch()) return 0.0;
  const double value = match.captured(1).toDouble();
  return std::isfinite(value) ? value : 0.0;
}

int IntegerValue(const QString& text) {
  const double value = std::trunc(NumberValue(text));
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
  if (text.isEmpty() || !AllDigits(text)) return std::nullopt;
  bool ok = false;
  const int value = text.toInt(&ok);
  if (!ok) return std::nullopt;
  return value;
}

QString FormatTwoDecimals(double value) { return QString::number(value, 'f', 2); }

}  // namespace orvex
