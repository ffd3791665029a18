#pragma once

#include <QString>
#include <QStringList>
#include <QtGlobal>
#include <optional>

namespace orvex::cffav {

// One programme of the guide. Times are seconds since the epoch (UTC); a guide may leave the
// end open.
struct GuideProgramme {
  QString channel;  // the channel's display name
  QString title;
  qint64 start = 0;
  std::optional<qint64> stop;
  QString description;
  QString category;
  QString subTitle{};
  // The episode as the guide numbers it: "S2 E5" from xmltv_ns, else the guide's own text.
  QString episode{};
};

// A channel the guide declares. Its programmes carry the first display name.
struct GuideChannel {
  QString id;
  QStringList names;  // the display names in the guide's order, never empty
};

}  // namespace orvex::cffav
