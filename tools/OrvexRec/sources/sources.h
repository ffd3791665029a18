#pragma once

#include <QString>
#include <QStringList>
#include <functional>
#include <optional>
#include <variant>

#include "analog_tuning.h"
#include "boards.h"
#include "failures.h"
#include "ffmpeg_command.h"
#include "ini_file.h"
#include "options.h"
#include "preset.h"
#include "recording_plan.h"
#include "recording_settings.h"

namespace orvexrec {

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
  // Makes a FIFO of the tool's own for the recording and gives its path; empty when it cannot.
  std::function<QString()> makeFifo;
};

// A plan, with the analog device to prepare before its programs start.
struct PlannedRecording {
  RecordingPlan plan;
  std::optional<AnalogSetup> analog;
  QStringList notes;  // said on standard error, the recording goes on
};

inline const QString kFfmpeg = QStringLiteral("ffmpeg");

// Turns the source option, its preset and the profile into the plan of one kind of source:
// the test picture or a V4L2 device (capture), a DVB channel through dvbv5-zap, or a network
// stream read by ffmpeg. An empty profile name is "Copy" for DVB and network channels.
std::variant<PlannedRecording, Failure> PlanRecording(const RecOptions& options, const IniFile& ini,
                                                      const SourceContext& context);

}  // namespace orvexrec
