#include "core/text_lines.h"

namespace orvex {

QStringList TextFileLines(const QByteArray& content) {
  QStringList lines = QString::fromUtf8(content).split(QLatin1Char('\n'));
  if (lines.last().isEmpty()) lines.removeLast();
  for (QString& line : lines) {
    if (line.endsWith(QLatin1Char('\r'))) line.chop(1);
  }
  return lines;
}

}  // namespace orvex
