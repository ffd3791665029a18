/*
 * Turns sensor readings into text, either as INI sections or as an aligned list for a terminal.
 * Both forms number the sensors by their position, starting at 1, so both need the list as
 * OrderSensors returns it for their numbers to agree. They also share the same cleaning of names
 * and the same formatting of values and units.
 */
#include "sensor_table.h"

#include <QStringList>
#include <algorithm>
#include <cmath>

namespace orvex::mbm {

namespace {

int Decimals(SensorKind kind) {
  switch (kind) {
    case SensorKind::Temperature:
      return 1;
    case SensorKind::Fan:
      return 0;
    case SensorKind::Voltage:
      return 2;
  }
  return 2;
}

// An INI line holds one line: a label never breaks it.
QString OneLine(const QString& text) {
  // Control characters become spaces one for one, so "Fan\n1" gives "Fan 1"; those at either end
  // are then trimmed away.
  QString line = text;
  for (QChar& c : line) {
    if (c.unicode() < 0x20 || c.unicode() == 0x7F) c = u' ';
  }
  return line.trimmed();
}

}  // namespace

QList<SensorReading> OrderSensors(QList<SensorReading> sensors) {
  // Kinds compare in the order the enum declares them. The sort must be stable: sensors of the
  // same chip and kind keep the order they were read in, and with it their numbers.
  std::stable_sort(sensors.begin(), sensors.end(), [](const auto& a, const auto& b) {
    if (a.chip != b.chip) return a.chip < b.chip;
    return a.kind < b.kind;
  });
  return sensors;
}

QString FormatSensorValue(SensorKind kind, double value) {
  // The limit is half of the last shown digit: with one decimal it is 0.05, so -0.04 prints as
  // "0.0" while -0.06 prints as "-0.1".
  const int decimals = Decimals(kind);
  // A reading that rounds to zero shows as 0, never as "-0.0".
  if (std::abs(value) < 0.5 * std::pow(10.0, -decimals)) value = 0;
  return QString::number(value, 'f', decimals);
}

QString SensorUnit(SensorKind kind) {
  switch (kind) {
    case SensorKind::Temperature:
      return QStringLiteral("°C");
    case SensorKind::Fan:
      return QStringLiteral("RPM");
    case SensorKind::Voltage:
      return QStringLiteral("V");
  }
  return {};
}

QString SensorsIniText(const QList<SensorReading>& ordered, const QString& note) {
  QStringList lines;
  if (!note.isEmpty()) lines << QStringLiteral("; ") + OneLine(note);
  for (qsizetype i = 0; i < ordered.size(); ++i) {
    const SensorReading& sensor = ordered[i];
    // A blank line sets each section apart, but none opens the file when there is no note.
    if (!lines.isEmpty()) lines << QString();
    lines << QStringLiteral("[Sensor %1]").arg(i + 1)
          << QStringLiteral("Name=") + OneLine(sensor.label)
          << QStringLiteral("Value=") + FormatSensorValue(sensor.kind, sensor.value)
          << QStringLiteral("Unit=") + SensorUnit(sensor.kind)
          << QStringLiteral("Chip=") + OneLine(sensor.chip);
  }
  // The last line is terminated too; without note and sensors the result is empty, not a lone line
  // break.
  return lines.isEmpty() ? QString() : lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n");
}

QString SensorsListText(const QList<SensorReading>& ordered) {
  if (ordered.isEmpty()) return QStringLiteral("No hardware monitors found.\n");
  // The highest number sets the width: with 12 sensors it is 2, so 1 is padded to " 1".
  const int numberWidth = static_cast<int>(QString::number(ordered.size()).size());
  qsizetype chipWidth = 0, labelWidth = 0;
  for (const SensorReading& sensor : ordered) {
    // Widths are measured on the cleaned text because that is what gets printed.
    chipWidth = std::max(chipWidth, OneLine(sensor.chip).size());
    labelWidth = std::max(labelWidth, OneLine(sensor.label).size());
  }
  QString text;
  for (qsizetype i = 0; i < ordered.size(); ++i) {
    const SensorReading& sensor = ordered[i];
    // A negative field width pads on the right, which aligns chips and labels to the left.
    text += QStringLiteral("%1  %2  %3  %4 %5\n")
                .arg(i + 1, numberWidth)
                .arg(OneLine(sensor.chip), -static_cast<int>(chipWidth))
                .arg(OneLine(sensor.label), -static_cast<int>(labelWidth))
                .arg(FormatSensorValue(sensor.kind, sensor.value), SensorUnit(sensor.kind));
  }
  return text;
}

}  // namespace orvex::mbm
