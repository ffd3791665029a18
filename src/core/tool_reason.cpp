#include "core/tool_reason.h"

#include <QStringList>

namespace orvex {

QString ToolReason(const QString& errorOutput, QStringView toolName) {
  for (const QString& line : errorOutput.split(QLatin1Char('\n'))) {
    QString reason = line.trimmed();
    if (reason.isEmpty()) continue;
    const qsizetype nameEnd = toolName.size();
    if (reason.startsWith(toolName) && reason.mid(nameEnd, 2) == QLatin1String(": ")) {
      reason = reason.mid(nameEnd + 2).trimmed();
    }
    return reason;
  }
  return {};
}

}  // namespace orvex
