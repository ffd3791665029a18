#pragma once

#include <QString>

namespace orvex::mbm {

// The kinds a board monitor shows, in the order the sensors of one chip are numbered.
enum class SensorKind { Temperature, Fan, Voltage };

// One sensor as read: the chip's name ("coretemp-isa-0000"), the label ("Package id 0") and the
// value in the kind's unit (°C, RPM, V).
struct SensorReading {
  QString chip;
  SensorKind kind = SensorKind::Temperature;
  QString label;
  double value = 0;
};

}  // namespace orvex::mbm
