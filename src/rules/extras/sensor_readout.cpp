/*
 * Drives the sensor readout in alternating steps and reads the sensor's name and value from the
 * tool's INI file. MbmTimerStep only moves the phase and names the action; the caller carries it
 * out, with ReadMbmSensor or MbmToolCommandLine.
 */
#include "rules/extras/sensor_readout.h"

#include "core/app_paths.h"
#include "core/ini_file.h"

namespace orvex {

MbmAction MbmTimerStep(bool readSensor, MbmTimerPhase& mbmPhase) {
  // The phase stays as it is while the readout is off, so the alternation later resumes where it
  // stopped.
  if (!readSensor) return MbmAction::None;
  if (mbmPhase == MbmTimerPhase::kStartTool) {
    mbmPhase = MbmTimerPhase::kReadFile;
    return MbmAction::StartTool;
  }
  mbmPhase = MbmTimerPhase::kStartTool;
  return MbmAction::ReadIni;
}

QString ReadMbmIni(const QString& iniFile, const QString& section, const QString& key,
                   const QString& defaultValue) {
  QString value = IniFile(iniFile).Read(section, key, defaultValue);
  // indexOf gives -1 when there is no zero character; one at position 0 leaves an empty text, not
  // the default.
  const qsizetype zero = value.indexOf(QChar(u'\0'));
  if (zero >= 0) value.truncate(zero);
  return value;
}

QString MbmSection(const QString& sensorNumber) { return QStringLiteral("Sensor ") + sensorNumber; }

MbmReading ReadMbmSensor(const AppPaths& paths, const QString& sensorNumber) {
  const QString file = paths.InProgramFolder(QLatin1String(kMbmIniName));
  const QString section = MbmSection(sensorNumber);
  const QString notRead = QLatin1String(kMbmNotRead);
  return {ReadMbmIni(file, section, QStringLiteral("Name"), notRead),
          ReadMbmIni(file, section, QStringLiteral("Value"), notRead)};
}

QString MbmToolCommandLine(const AppPaths& paths) {
  return QLatin1Char('"') + paths.InProgramFolder(QLatin1String(kMbmToolName)) + QLatin1Char('"');
}

}  // namespace orvex
