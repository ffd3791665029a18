#include "programme_text.h"

#include <QDateTime>
#include <QLocale>

namespace orvex::guide {

QString ClockText(qint64 secondsSinceEpoch) {
  return QDateTime::fromSecsSinceEpoch(secondsSinceEpoch).toLocalTime().toString(u"HH:mm");
}

QString DayText(const QDate& day) {
  return QLocale(QLocale::English).toString(day, QStringLiteral("ddd yyyy-MM-dd"));
}

QString SlotText(const GuideProgramme& programme) {
  QString text = ClockText(programme.start);
  if (programme.stop && *programme.stop > programme.start) {
    text += QLatin1Char('-') + ClockText(*programme.stop);
  }
  return text + QLatin1Char(' ') + programme.title.trimmed();
}

}  // namespace orvex::guide
