/*
 * Formats a moment as fixed-width text: 31 January 2024, 20:15:00 gives 240131_201500.
 */
#include "scheduling/task_stamp.h"

namespace orvex {

QString TaskStamp(const QDateTime& when) { return when.toString(QStringLiteral("yyMMdd_HHmmss")); }

}  // namespace orvex
