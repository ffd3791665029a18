#pragma once

#include <QList>
#include <QString>
#include <optional>

#include "sensor_reading.h"

namespace orvex::mbm {

// Reads every temperature, fan and voltage input that lm-sensors finds, with its labels, scaling
// and ignores from the configuration: `configFile`, or the system's (/etc/sensors3.conf and
// /etc/sensors.d) when empty. Inputs that cannot be read right now are left out. Nullopt with a
// reason when lm-sensors cannot start.
std::optional<QList<SensorReading>> ReadSensors(const QString& configFile, QString* error);

}  // namespace orvex::mbm
