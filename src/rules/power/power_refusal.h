#pragma once

#include <QString>

namespace orvex {

// The journal's line, and the notice's text, when the system refuses to power off or to
// hibernate: "Power-off refused: " or "Hibernation refused: " and the system's reason.
inline QString PowerOffRefusedLine(const QString& reason) {
  return QStringLiteral("Power-off refused: ") + reason;
}
inline QString HibernationRefusedLine(const QString& reason) {
  return QStringLiteral("Hibernation refused: ") + reason;
}

}  // namespace orvex
