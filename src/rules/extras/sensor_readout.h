#pragma once

#include <QString>

namespace orvex {

struct AppPaths;

// The sensor tool and the file it writes beside itself, both in the program folder.
inline constexpr char kMbmToolName[] = "MbmReadData.exe";
inline constexpr char kMbmIniName[] = "MbmReadData.ini";
// Shown for a name or value that the file does not hold.
inline constexpr char kMbmNotRead[] = "<not read>";

// What one tick of the sensor timer does. The ticks alternate between reading the file and
// starting the tool, beginning with a reading.
enum class MbmAction { None, StartTool, ReadIni };
// What the sensor timer's next tick does, as MbmPhase holds it: 0 read the file, 1 start the
// tool.
enum class MbmTimerPhase { kReadFile = 0, kStartTool = 1 };
// Advances the phase.
MbmAction MbmTimerStep(bool readSensor, MbmTimerPhase& mbmPhase);

// The value of a key of the sensor file, or the default when the file, the section or the key
// is missing; at most 256 characters, and the text ends at a zero character.
QString ReadMbmIni(const QString& iniFile, const QString& section, const QString& key,
                   const QString& defaultValue);

// The section of a sensor: "Sensor " and the number as the settings dialog holds it.
QString MbmSection(const QString& sensorNumber);

struct MbmReading {
  QString name;
  QString value;
};
// The name and value of the sensor, "<not read>" for what is missing.
MbmReading ReadMbmSensor(const AppPaths& paths, const QString& sensorNumber);

// The sensor tool's command line, quoted for a program folder with blanks.
QString MbmToolCommandLine(const AppPaths& paths);

}  // namespace orvex
