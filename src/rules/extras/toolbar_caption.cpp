/*
 * Shortens a tool tip to a caption by cutting a bracketed ending.
 */
#include "rules/extras/toolbar_caption.h"

namespace orvex {

QString ToolbarCaption(const QString& toolTip) {
  QString caption = toolTip.trimmed();
  if (caption.endsWith(QLatin1Char(']'))) {
    const qsizetype open = caption.lastIndexOf(QLatin1Char('['));
    // A bracket at position 0 is left alone, so "[F2]" does not become an empty caption.
    if (open > 0) caption = caption.left(open).trimmed();
  }
  return caption;
}

}  // namespace orvex
