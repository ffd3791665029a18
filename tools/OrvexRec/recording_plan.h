#pragma once

#include <QString>
#include <QStringList>
#include <optional>

namespace orvexrec {

// One program of a recording. Programs run as a pipeline: each one's standard output feeds the
// next one's standard input.
struct PlanStep {
  enum class StopWay { kQuitKey, kInterrupt };  // "q" on ffmpeg's input; SIGINT for dvbv5-zap
  QString program;
  QStringList arguments;
  StopWay stop = StopWay::kQuitKey;
};

// What a source makes of a preset and a profile: the programs to run and who writes the file.
struct RecordingPlan {
  enum class Kind { kCapture, kDvb, kNetwork };
  Kind kind = Kind::kCapture;
  QList<PlanStep> steps;
  QString outputFile;
  // The last program's standard output goes straight into outputFile, which the tool opens
  // empty once and that each new start of the programs (after a dropped stream) adds to.
  // Otherwise the last program writes the file itself.
  bool writeOutput = false;
  // How long the programs may take to finish the file once asked to stop.
  int stopGraceMs = 3000;
  // Ends the recording after this many seconds; empty when a program keeps the limit itself.
  std::optional<int> limitSecs;
  // The channel or URL, for the reasons the tool gives.
  QString sourceName;
  int dvbAdapter = 0;
};

// A network stream that drops is read again for this long before the recording ends.
inline constexpr int kReconnectWindowSecs = 30;
// Without data for this long, a stream or DVB channel counts as lost.
inline constexpr int kReadTimeoutSecs = 10;
// The first data of a stream or DVB channel (connecting, tuning, lock) may take this long.
inline constexpr int kFirstDataTimeoutSecs = 20;

}  // namespace orvexrec
