#include "xmltv_time.h"

#include <QTimeZone>
#include <algorithm>
#include <optional>

namespace orvex::cffav {

namespace {

int Number(QStringView digits) { return digits.toInt(); }

bool AllDigits(QStringView text) {
  for (QChar c : text) {
    if (c < u'0' || c > u'9') return false;
  }
  return true;
}

// The zone names that XMLTV grabbers write, with their fixed offsets in minutes east of UTC.
// Names used for more than one zone elsewhere in the world (IST, AST in Arabia) mean the
// European and North American zone here.
struct ZoneName {
  const char16_t* name;
  int minutes;
};
constexpr ZoneName kZoneNames[] = {
    {u"Z", 0},      {u"UT", 0},     {u"UTC", 0},     {u"GMT", 0},     {u"WET", 0},
    {u"WEST", 60},  {u"BST", 60},   {u"IST", 60},    {u"CET", 60},    {u"CEST", 120},
    {u"MET", 60},   {u"MEST", 120}, {u"EET", 120},   {u"EEST", 180},  {u"MSK", 180},
    {u"NST", -210}, {u"NDT", -150}, {u"AST", -240},  {u"ADT", -180},  {u"EST", -300},
    {u"EDT", -240}, {u"CST", -360}, {u"CDT", -300},  {u"MST", -420},  {u"MDT", -360},
    {u"PST", -480}, {u"PDT", -420}, {u"AKST", -540}, {u"AKDT", -480}, {u"HST", -600},
};

// "+hhmm", "+hh:mm" (either sign) or a zone name; seconds east of UTC.
std::optional<int> ParseZone(QStringView zone) {
  if (zone.isEmpty()) return 0;
  for (const ZoneName& known : kZoneNames) {
    if (zone.compare(QStringView(known.name), Qt::CaseInsensitive) == 0) return known.minutes * 60;
  }
  const bool hasSign = zone[0] == u'+' || zone[0] == u'-';
  if (hasSign && zone.size() == 6 && zone[3] == u':') {
    QString joined = zone.first(3).toString();
    joined += zone.last(2);
    return ParseZone(joined);
  }
  if (zone.size() != 5 || !hasSign || !AllDigits(zone.mid(1))) {
    return std::nullopt;
  }
  const int hours = Number(zone.mid(1, 2));
  const int minutes = Number(zone.mid(3, 2));
  if (hours > 14 || minutes > 59) return std::nullopt;
  const int seconds = (hours * 60 + minutes) * 60;
  return zone[0] == u'-' ? -seconds : seconds;
}

// The date and time of day of an XMLTV time, and what follows them.
struct Stamp {
  QDate date;
  QTime time;
  QStringView zone;
};

std::optional<Stamp> ParseStamp(QStringView text) {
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
  if (!date.isValid() || !time.isValid()) return std::nullopt;
  return Stamp{date, time, text.mid(digits).trimmed()};
}

constexpr qint64 kSecondsPerDay = 86400;

// Days since 1970-01-01 of a date in the proleptic Gregorian calendar, as QDate counts them.
qint64 DaysSinceEpoch(qint64 year, int month, int day) {
  year -= month <= 2 ? 1 : 0;
  const qint64 era = (year >= 0 ? year : year - 399) / 400;
  const qint64 yearOfEra = year - era * 400;
  const qint64 dayOfYear = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1;
  const qint64 dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
  return era * 146097 + dayOfEra - 719468;
}

int DaysInMonth(int year, int month) {
  static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
  return month == 2 && leap ? 29 : kDays[month - 1];
}

// The form nearly every grabber writes, "YYYYMMDDhhmmss +hhmm" or without the zone, read
// without building a date; nothing for any other form, which the full parse then reads.
std::optional<qint64> CommonForm(QStringView text) {
  const qsizetype size = text.size();
  if (size != 14 && size != 20) return std::nullopt;
  int digits[18] = {};
  for (qsizetype i = 0, d = 0; i < size; ++i) {
    if (i == 14 || i == 15) continue;
    const char16_t c = text[i].unicode();
    if (c < u'0' || c > u'9') return std::nullopt;
    digits[d++] = c - u'0';
  }
  const auto number = [&](int at, int count) {
    int value = 0;
    for (int i = at; i < at + count; ++i) value = value * 10 + digits[i];
    return value;
  };
  int offset = 0;
  if (size == 20) {
    const char16_t sign = text[15].unicode();
    if (text[14] != u' ' || (sign != u'+' && sign != u'-')) return std::nullopt;
    const int hours = number(14, 2);
    const int minutes = number(16, 2);
    if (hours > 14 || minutes > 59) return std::nullopt;
    offset = (hours * 60 + minutes) * 60 * (sign == u'-' ? -1 : 1);
  }
  const int year = number(0, 4);
  const int month = number(4, 2);
  const int day = number(6, 2);
  const int hour = number(8, 2);
  const int minute = number(10, 2);
  const int second = number(12, 2);
  if (year < 1 || month < 1 || month > 12 || day < 1 || day > DaysInMonth(year, month) ||
      hour > 23 || minute > 59 || second > 59) {
    return std::nullopt;
  }
  return DaysSinceEpoch(year, month, day) * kSecondsPerDay + hour * 3600 + minute * 60 + second -
         offset;
}
constexpr std::size_t kKeptZones = 16;
const qint64 kEpochDay = QDate(1970, 1, 1).toJulianDay();

}  // namespace

std::optional<QDateTime> ParseXmltvTime(QStringView text) {
  const std::optional<Stamp> stamp = ParseStamp(text);
  if (!stamp) return std::nullopt;
  const std::optional<int> offset = ParseZone(stamp->zone);
  if (!offset) return std::nullopt;
  return QDateTime(stamp->date, stamp->time, QTimeZone(*offset));
}

std::optional<qint64> XmltvTimeParser::Seconds(QStringView text) {
  if (const std::optional<qint64> common = CommonForm(text)) return common;
  const std::optional<Stamp> stamp = ParseStamp(text);
  if (!stamp) return std::nullopt;
  // A guide writes a handful of zones, each on every programme: the last one met comes first.
  auto zone = std::find_if(zones_.begin(), zones_.end(),
                           [&](const auto& known) { return known.first == stamp->zone; });
  if (zone == zones_.end()) {
    // A guide full of odd zones is not searched ever longer: the least recently met one goes.
    if (zones_.size() >= kKeptZones) zones_.pop_back();
    zones_.emplace_back(stamp->zone.toString(), ParseZone(stamp->zone));
    zone = zones_.end() - 1;
  }
  if (zone != zones_.begin()) std::iter_swap(zone, zones_.begin());
  const std::optional<int> offset = zones_.front().second;
  if (!offset) return std::nullopt;
  // A fixed offset: plain calendar arithmetic gives what QDateTime would.
  return (stamp->date.toJulianDay() - kEpochDay) * kSecondsPerDay +
         stamp->time.msecsSinceStartOfDay() / 1000 - *offset;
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
