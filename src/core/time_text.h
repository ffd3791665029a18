#pragma once

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QTime>

namespace orvex {

// "HH:mm:ss" of a time of day, as QTime::toString gives it (empty for an invalid time), written
// digit by digit: the status screen asks for three of them every second, and the locale's
// formatter costs a hundred times as much.
QString TimeText(QTime time);
// The same of hours, minutes and seconds already in their ranges.
QString TimeText(int hours, int minutes, int seconds);

// "yyyyMMddHHmm" of local times, as QDateTime::toString gives it, asked every second. The date's
// digits are kept and made again only for another date, whatever way the clock got there
// (midnight, a jump, a change of the zone's offset); the hours and minutes are written digit by
// digit.
class MinuteStamp {
 public:
  QString Of(const QDateTime& when);

 private:
  QDate date_;
  QString dateDigits_;
};

}  // namespace orvex
