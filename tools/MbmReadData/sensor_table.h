#pragma once

#include <QList>
#include <QString>

#include "sensor_reading.h"

namespace orvex::mbm {

// The numbering order: chip by chip in the order of their names (stable across boots, unlike the
// hwmon numbers), within a chip temperatures, then fans, then voltages, each kind in the order
// the chip gives them. Sensor N is element N-1.
QList<SensorReading> OrderSensors(QList<SensorReading> sensors);

// The value as a board monitor shows it: "45.0" (°C), "1200" (RPM), "1.21" (V).
QString FormatSensorValue(SensorKind kind, double value);

QString SensorUnit(SensorKind kind);

// MbmReadData.ini for the ordered sensors: a "Sensor N" section per sensor with Name and Value,
// CR LF lines. `note` (may be empty) becomes a comment line at the top.
QString SensorsIniText(const QList<SensorReading>& ordered, const QString& note);

// The numbered table that --list prints, one sensor a line.
QString SensorsListText(const QList<SensorReading>& ordered);

}  // namespace orvex::mbm
