#pragma once

#include <QString>
#include <QStringList>
#include <functional>
#include <optional>
#include <variant>

#include "analog_tuning.h"
#include "boards.h"
#include "recording_plan.h"

namespace orvexrec {

// What every kind of source shares: it turns a preset and a profile into a plan.

// What one recording needs from outside the plan.
struct SourceContext {
  QString iniFolder;  // relative paths in Orvex.ini start here
  // The full path of a program on PATH, or empty.
  std::function<QString(const QString&)> findProgram;
  QString fontFile;  // for the test picture's text; empty for none
  // Whether /dev/dvb/adapterN is there, for the next free board.
  std::function<bool(int)> dvbAdapterExists;
  // Claims the first free board of the candidates for the whole recording; unset takes the
  // first one unclaimed.
  std::function<std::variant<Board, Failure>(const QList<Board>&)> claimBoard;
};

// A plan, with the analog device to prepare before its programs start.
struct PlannedRecording {
  RecordingPlan plan;
  std::optional<AnalogSetup> analog;
  QStringList notes;  // said on standard error, the recording goes on
};

inline const QString kFfmpeg = QStringLiteral("ffmpeg");

// ffmpeg's options before its input, for every plan: quiet but for warnings, overwriting.
QStringList FfmpegCommonArguments();

}  // namespace orvexrec
