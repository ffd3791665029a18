#pragma once

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>
#include <functional>

#include "platform/fake/fake_processes.h"

// A recording tool's folder and the settings that choose it, for window tests over fakes.
namespace orvex::testing {

inline const QByteArray kToolIni =
    "[PRESETS]\r\nNews=471.25\r\nSport 1=495.25\r\nMovies=503.25\r\n\r\n"
    "[DVD]\r\nWidth=720\r\n[VCD]\r\nWidth=352\r\n";

inline void WriteBytes(const QString& path, const QByteArray& content) {
  QFile file(path);
  if (file.open(QIODevice::WriteOnly | QIODevice::Truncate)) file.write(content);
}

// The tool "OrvexRec" with its Orvex.ini in the folder; returns the tool's path.
inline QString MakeToolFolder(const QString& folder, const QByteArray& ini = kToolIni) {
  QDir().mkpath(folder);
  WriteBytes(folder + QStringLiteral("/Orvex.ini"), ini);
  return folder + QStringLiteral("/OrvexRec");
}

inline QByteArray RecordingSettings(const QString& tool, const QString& recordings,
                                    const QByteArray& moreSettings = {}) {
  return "[Orvex]\r\nRecordingTool=" + tool.toUtf8() +
         "\r\n[Settings]\r\nPathMpg=" + recordings.toUtf8() + "\r\n" + moreSettings;
}

// A scripted recording tool run that behaves as told.
inline platform::FakeProgram Runs(platform::FakeProgram::Run run) {
  platform::FakeProgram program;
  program.run = run;
  return program;
}

// A run that exits at once after doing something, as a stop command ends the recording.
inline platform::FakeProgram ExitsAfter(std::function<void()> onStart) {
  platform::FakeProgram program;
  program.onStart = std::move(onStart);
  return program;
}

}  // namespace orvex::testing
