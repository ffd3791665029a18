// MbmReadData: the sensor readout tool. Reads the hardware monitors through lm-sensors and writes
// MbmReadData.ini beside itself, one "Sensor N" section per sensor; "--list" shows the numbers.
#include <QCoreApplication>
#include <QDir>
#include <QSaveFile>
#include <QTextStream>
#include <cstdio>

#include "libsensors_reader.h"
#include "sensor_table.h"

namespace {

int Usage() {
  std::fputs(
      "usage: MbmReadData [--config FILE]          write MbmReadData.ini beside the program\n"
      "       MbmReadData --list [--config FILE]   show the numbered sensors\n"
      "FILE is an lm-sensors configuration (default: the system's).\n",
      stderr);
  return 2;
}

void Complain(const QString& message) {
  std::fprintf(stderr, "MbmReadData: %s\n", message.toLocal8Bit().constData());
}

bool WriteIni(const QString& text, QString* error) {
  // Beside the executable (the folder of /proc/self/exe), where the recorder reads it.
  const QString path =
      QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("MbmReadData.ini"));
  QSaveFile file(path);
  if (!file.open(QIODevice::WriteOnly) || file.write(text.toUtf8()) < 0 || !file.commit()) {
    *error = QStringLiteral("cannot write %1: %2").arg(path, file.errorString());
    return false;
  }
  return true;
}

}  // namespace

int main(int argc, char* argv[]) {
  QCoreApplication app(argc, argv);
  const QStringList arguments = app.arguments().mid(1);
  bool list = false;
  QString config;
  for (qsizetype i = 0; i < arguments.size(); ++i) {
    if (arguments[i] == u"--list") {
      list = true;
    } else if (arguments[i] == u"--config" && i + 1 < arguments.size()) {
      config = arguments[++i];
    } else {
      return Usage();
    }
  }

  QString error;
  const auto read = orvex::mbm::ReadSensors(config, &error);
  const QList<orvex::mbm::SensorReading> sensors =
      orvex::mbm::OrderSensors(read.value_or(QList<orvex::mbm::SensorReading>{}));
  if (list) {
    if (!read) {
      Complain(error);
      return 1;
    }
    QTextStream(stdout) << orvex::mbm::SensorsListText(sensors);
    return 0;
  }
  // A failed reading still replaces the file, so no value of an earlier run looks current.
  const QString note =
      read ? QStringLiteral("Read through lm-sensors: %1 sensors.").arg(sensors.size())
           : QStringLiteral("No sensors read: ") + error;
  QString writeError;
  if (!WriteIni(orvex::mbm::SensorsIniText(sensors, note), &writeError)) {
    Complain(writeError);
    return 1;
  }
  if (!read) {
    Complain(error);
    return 1;
  }
  return 0;
}
