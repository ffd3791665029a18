#pragma once

#include <QString>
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
};

}  // namespace orvex::cffav
