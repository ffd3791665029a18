#pragma once

#include <QDateTime>
#include <QString>
#include <utility>
#include <vector>
#include <QStringView>
#include <optional>

namespace orvex::cffav {

// An XMLTV time "YYYYMMDDhhmmss +hhmm". Trailing parts of the time may be left off (a missing
// hour, minute or second is 0); without a zone the time is UTC. The zone may also be "+hh:mm"
// or a name grabbers write (UTC, GMT, Z, CET, CEST, BST, EST, PDT and the like, any case).
// Nullopt for anything else.
std::optional<QDateTime> ParseXmltvTime(QStringView text);

// ParseXmltvTime's answer as seconds since the epoch, parsing the zone of each distinct text once.
class XmltvTimeParser {
 public:
  std::optional<qint64> Seconds(QStringView text);

 private:
  std::vector<std::pair<QString, std::optional<int>>> zones_;
};

// The XMLTV form of a time, with the offset that time has in its own zone.
QString FormatXmltvTime(const QDateTime& time);

}  // namespace orvex::cffav
