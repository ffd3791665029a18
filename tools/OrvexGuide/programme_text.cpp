/*
 * Writes times and days as the guide shows them. ClockText converts a single moment through the
 * time zone; DayClock looks up the bounds of one day once and then works out its clock texts by
 * arithmetic.
 */
#include "programme_text.h"

#include <QDateTime>
#include <QLocale>

namespace orvex::guide {

QString ClockText(qint64 secondsSinceEpoch) {
  return QDateTime::fromSecsSinceEpoch(secondsSinceEpoch).toLocalTime().toString(u"HH:mm");
}

QString DayText(const QDate& day) {
  // The fixed English locale keeps the weekday from following the system's language.
  return QLocale(QLocale::English).toString(day, QStringLiteral("ddd yyyy-MM-dd"));
}

QString SlotText(const GuideProgramme& programme) {
  QString text = ClockText(programme.start);
  if (programme.stop && *programme.stop > programme.start) {
    text += QLatin1Char('-') + ClockText(*programme.stop);
  }
  return text + QLatin1Char(' ') + programme.title.trimmed();
}

DayClock::DayClock(const QDate& day) {
  const QDateTime start = day.startOfDay();
  const QDateTime end = day.addDays(1).startOfDay();
  dayStart_ = start.toSecsSinceEpoch();
  dayEnd_ = end.toSecsSinceEpoch();
  // Equal offsets at both midnights are taken to mean that the offset holds all day.
  steady_ = start.offsetFromUtc() == end.offsetFromUtc();
}

QString DayClock::Text(qint64 secondsSinceEpoch) const {
  if (!steady_ || secondsSinceEpoch < dayStart_ || secondsSinceEpoch >= dayEnd_) {
    return ClockText(secondsSinceEpoch);
  }
  // With one offset all day the time of day is the time since midnight.
  const qint64 minutes = (secondsSinceEpoch - dayStart_) / 60;
  const auto digits = [](qint64 value) {
    return QString(QChar(u'0' + int(value / 10))) + QChar(u'0' + int(value % 10));
  };
  // 72900 seconds after midnight are 1215 minutes, which gives 20 and 15, so "20:15".
  return digits(minutes / 60) + QLatin1Char(':') + digits(minutes % 60);
}

}  // namespace orvex::guide
