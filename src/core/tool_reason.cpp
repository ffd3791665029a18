/*
 * Walks a tool's error output backwards to its last line with text, then strips the tool's name,
 * control characters and excess length from it.
 */
#include "core/tool_reason.h"

#include <QRegularExpression>
#include <QStringList>

namespace orvex {

QString ToolReason(const QString& errorOutput, QStringView toolName) {
  static constexpr qsizetype kMaxReasonChars = 300;
  // Progress lines end in CR alone; the reason is the last line with any text.
  const QStringList lines = errorOutput.split(QRegularExpression(QStringLiteral("[\\r\\n]")));
  for (auto line = lines.crbegin(); line != lines.crend(); ++line) {
    QString reason = line->trimmed();
    if (reason.isEmpty()) continue;
    const qsizetype nameEnd = toolName.size();
    // The line is trimmed already, so a bare "jt:" has no ": " left to match and stays whole
    // rather than becoming empty.
    if (nameEnd > 0 && reason.startsWith(toolName) &&
        reason.mid(nameEnd, 2) == QLatin1String(": ")) {
      reason = reason.mid(nameEnd + 2).trimmed();
    }
    for (QChar& c : reason) {
      if (c.category() == QChar::Other_Control) c = QLatin1Char(' ');
    }
    if (reason.size() > kMaxReasonChars) {
      reason = reason.left(kMaxReasonChars) + QStringLiteral("...");
    }
    return reason;
  }
  return {};
}

}  // namespace orvex
