#pragma once

#include <QString>

namespace orvex {

// A programme of the guide as the main window's recording fields take it.
struct GuideCopy {
  int channelIndex = -1;  // in the channel catalogue; -1 when the channel is not a preset
  QString fileName;       // the programme, trimmed
  QString year;           // two digits
  QString month;
  QString day;
  QString hour;
  QString minute;
  int durationMinutes = 0;
};

}  // namespace orvex
