/*
 * Makes and recognises the time stamps that file names and task keys begin with.
 */
#include "core/task_stamp.h"

#include "core/numbers.h"

namespace orvex {

QString TaskStamp(const QDateTime& when) { return when.toString(QStringLiteral("yyMMdd_HHmmss")); }

bool IsTaskFileName(const QString& name) {
  // Six digits, "_" and six digits make 13; the slices below need that length.
  if (name.size() < 13) return false;
  const QStringView view(name);
  return AllDigits(view.first(6)) && view[6] == u'_' && AllDigits(view.sliced(7, 6));
}

QString TaskKey(const QDateTime& programmeStart, const QString& channel) {
  return TaskStamp(programmeStart) + QLatin1Char('~') + channel;
}

}  // namespace orvex
