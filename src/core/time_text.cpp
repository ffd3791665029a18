/*
 * Writes times as digits straight into a QString's buffer, two at a time through PutTwoDigits; the
 * minute stamp also reuses its date part between calls.
 */
#include "core/time_text.h"

namespace orvex {

namespace {

// Needs 0 to 99: 47 gives '4' and '7', while 100 would give ':' for the tens.
void PutTwoDigits(QChar* at, int value) {
  at[0] = QChar(u'0' + value / 10);
  at[1] = QChar(u'0' + value % 10);
}

}  // namespace

QString TimeText(QTime time) {
  if (!time.isValid()) return QString();
  return TimeText(time.hour(), time.minute(), time.second());
}

QString TimeText(int hours, int minutes, int seconds) {
  // The fill already puts the colons at 2 and 5.
  QString text(8, QLatin1Char(':'));
  QChar* at = text.data();
  PutTwoDigits(at, hours);
  PutTwoDigits(at + 3, minutes);
  PutTwoDigits(at + 6, seconds);
  return text;
}

QString MinuteStamp::Of(const QDateTime& when) {
  if (!when.isValid()) return QString();
  const QDate date = when.date();
  if (date != date_) {
    date_ = date;
    dateDigits_ = date.toString(QStringLiteral("yyyyMMdd"));
  }
  const QTime time = when.time();
  QString stamp = dateDigits_;
  stamp.resize(dateDigits_.size() + 4);
  QChar* at = stamp.data() + dateDigits_.size();
  PutTwoDigits(at, time.hour());
  PutTwoDigits(at + 2, time.minute());
  return stamp;
}

}  // namespace orvex
