#include "xmltv_time.h"

#include <QTimeZone>

namespace orvex::cffav {

namespace {

int Number(QStringView digits) { return digits.toInt(); }

bool AllDigits(QStringView text) {
  for (QChar c : text) {
    if (c < u'0' || c > u'9') return false;
  }
  return true;
}

// "+hhmm" or "-hhmm", or a name of UTC; seconds east of UTC.
std::optional<int> ParseZone(QStringView zone) {
  if (zone.isEmpty() || zone == u"Z" || zone == u"UTC" || zone == u"GMT") return 0;
  if (zone.size() != 5 || (zone[0] != u'+' && zone[0] != u'-') || !AllDigits(zone.mid(1))) {
    return std::nullopt;
  }
  const int hours = Number(zone.mid(1, 2));
  const int minutes = Number(zone.mid(3, 2));
  if (hours > 14 || minutes > 59) return std::nullopt;
  const int seconds = (hours * 60 + minutes) * 60;
  return zone[0] == u'-' ? -seconds : seconds;
}

}  // namespace

std::optional<QDateTime> ParseXmltvTime(QStringView text) {
  text = text.trimmed();
  qsizetype digits = 0;
  while (digits < text.size() && text[digits] >= u'0' && text[digits] <= u'9') ++digits;
  if (digits < 8 || digits > 14 || digits % 2 != 0) return std::nullopt;

  const QStringView stamp = text.first(digits);
  const QDate date(Number(stamp.mid(0, 4)), Number(stamp.mid(4, 2)), Number(stamp.mid(6, 2)));
  const int hour = digits >= 10 ? Number(stamp.mid(8, 2)) : 0;
  const int minute = digits >= 12 ? Number(stamp.mid(10, 2)) : 0;
  const int second = digits >= 14 ? Number(stamp.mid(12, 2)) : 0;
  const QTime time(hour, minute, second);
  const std::optional<int> offset = ParseZone(text.mid(digits).trimmed());
  if (!date.isValid() || !time.isValid() || !offset) return std::nullopt;
  return QDateTime(date, time, QTimeZone(*offset));
}

QString FormatXmltvTime(const QDateTime& time) {
  const int offset = time.offsetFromUtc();
  const int minutes = (offset < 0 ? -offset : offset) / 60;
  return time.toString(QStringLiteral("yyyyMMddHHmmss ")) + (offset < 0 ? u'-' : u'+') +
         QStringLiteral("%1%2")
             .arg(minutes / 60, 2, 10, QChar(u'0'))
             .arg(minutes % 60, 2, 10, QChar(u'0'));
}

}  // namespace orvex::cffav
