/*
 * Walks the chips that lm-sensors detects and turns their readable temperature, fan and voltage
 * inputs into a flat list of SensorReading. ReadSensors opens the configuration if one is named,
 * keeps the library started through a Library object during the walk, and copies names, labels and
 * values out before cleanup releases the library's data. A failed start ends the whole read with a
 * message, while a single unreadable input is only skipped.
 */
#include "libsensors_reader.h"

#include <sensors/error.h>
#include <sensors/sensors.h>

#include <cstdio>
#include <cstdlib>
#include <memory>

namespace orvex::mbm {

namespace {

struct Input {
  sensors_feature_type feature;
  sensors_subfeature_type subfeature;
  SensorKind kind;
};

// A feature whose type has no row here adds no reading.
constexpr Input kInputs[] = {
    {SENSORS_FEATURE_TEMP, SENSORS_SUBFEATURE_TEMP_INPUT, SensorKind::Temperature},
    {SENSORS_FEATURE_FAN, SENSORS_SUBFEATURE_FAN_INPUT, SensorKind::Fan},
    {SENSORS_FEATURE_IN, SENSORS_SUBFEATURE_IN_INPUT, SensorKind::Voltage},
};

// lm-sensors keeps its state in the library: one init, one cleanup.
class Library {
 public:
  // A null `config` makes sensors_init load the system's default configuration.
  explicit Library(FILE* config) : status_(sensors_init(config)) {}
  ~Library() {
    if (status_ == 0) sensors_cleanup();
  }
  int status() const { return status_; }

 private:
  int status_;
};

struct FileCloser {
  void operator()(FILE* file) const { std::fclose(file); }
};

QString ChipName(const sensors_chip_name* chip) {
  char name[256];
  if (sensors_snprintf_chip_name(name, sizeof name, chip) < 0) return QStringLiteral("unknown");
  return QString::fromLocal8Bit(name);
}

QString Label(const sensors_chip_name* chip, const sensors_feature* feature) {
  // The library allocates the label with malloc, so it is released with free; on null the
  // feature's raw name, such as "temp1", is used.
  std::unique_ptr<char, decltype(&std::free)> label(sensors_get_label(chip, feature), &std::free);
  return label ? QString::fromLocal8Bit(label.get()) : QString::fromLocal8Bit(feature->name);
}

}  // namespace

std::optional<QList<SensorReading>> ReadSensors(const QString& configFile, QString* error) {
  std::unique_ptr<FILE, FileCloser> config;
  if (!configFile.isEmpty()) {
    config.reset(std::fopen(configFile.toLocal8Bit().constData(), "r"));
    if (!config) {
      *error = QStringLiteral("cannot read the sensors configuration %1").arg(configFile);
      return std::nullopt;
    }
  }
  // Declared after `config`, so cleanup runs before the file is closed.
  const Library library(config.get());
  if (library.status() != 0) {
    *error = QStringLiteral("lm-sensors cannot start: %1")
                 .arg(QString::fromLocal8Bit(sensors_strerror(library.status())));
    return std::nullopt;
  }

  QList<SensorReading> sensors;
  // The library advances this index itself; it must start at 0 and stay untouched between calls.
  int chipIndex = 0;
  while (const sensors_chip_name* chip = sensors_get_detected_chips(nullptr, &chipIndex)) {
    const QString chipName = ChipName(chip);
    int featureIndex = 0;
    while (const sensors_feature* feature = sensors_get_features(chip, &featureIndex)) {
      for (const Input& input : kInputs) {
        if (feature->type != input.feature) continue;
        const sensors_subfeature* sub = sensors_get_subfeature(chip, feature, input.subfeature);
        double value = 0;
        // The null check comes first because the flags and the number are read through `sub`.
        if (!sub || !(sub->flags & SENSORS_MODE_R) ||
            sensors_get_value(chip, sub->number, &value) < 0) {
          continue;
        }
        sensors.append({chipName, input.kind, Label(chip, feature), value});
      }
    }
  }
  // An empty list still means success: lm-sensors started but gave no readable input.
  return sensors;
}

}  // namespace orvex::mbm
