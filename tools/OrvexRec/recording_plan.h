#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>
#include <utility>

#include "failures.h"

namespace orvexrec {

// One program of a recording. Programs run as a pipeline: each one's standard output feeds the
// next one's standard input.
struct PlanStep {
  enum class StopWay {
    kQuitKey,         // "q" on ffmpeg's input
    kInterrupt,       // SIGINT, for dvbv5-zap
    kInterruptTwice,  // for ffmpeg in a read that waits: a second SIGINT, shortly after, ends it
  };
  PlanStep() = default;
  PlanStep(QString program, QStringList arguments, StopWay stop = StopWay::kQuitKey)
      : program(std::move(program)), arguments(std::move(arguments)), stop(stop) {}

  QString program;
  QStringList arguments;
  StopWay stop = StopWay::kQuitKey;
  // Its standard output goes to the next program; otherwise it is messages, read as its
  // standard error is (the programs then meet elsewhere, in a FIFO).
  bool feedsNext = true;
  // The FIFO it writes. The runner holds it open while the program runs: the reader is never
  // stuck waiting for a writer that failed to start, and sees the end when the program ends.
  QString writesFifo;
};

// What the runner must know of a plan's kind of source, filled in by the source itself, so that
// the runner never asks which kind it runs. The reasons are the source's own wording.
struct SourceBehaviour {
  // The file's growth is watched: a source without data for a while has gone silent.
  bool watchForData = false;
  // A source that ends or goes silent without a stop is read again into the same file, for up
  // to kReconnectWindowSecs; otherwise the end of its programs is the end of the recording.
  bool readAgainOnLoss = false;
  // A recording that fails removes the file it left empty.
  bool removeEmptyFile = false;
  // The source's own reading of its first program's last lines when the programs ended without
  // a stop (for a source read again: before it is read again); nothing when they say nothing
  // it knows.
  std::function<std::optional<Failure>(const QStringList& firstProgramLines)> readFailure;
  // Why a silent source ends: no data for this many seconds.
  std::function<Failure(int seconds)> noData;
  // Why a source read again ends: it never sent data (detail: its program's last line), or
  // it stayed lost for the whole window.
  std::function<Failure(const QString& detail)> unreachable;
  std::function<Failure(int seconds, qint64 bytesKept)> lost;
  // A source that must lock first (a tuner): whether a line of its first program says it has.
  // Neither a lock nor data within kLockTimeoutSecs of the start ends the recording with
  // noLock.
  std::function<bool(const QString& line)> locked;
  std::function<Failure()> noLock;
  // Programs that read the source as an HLS playlist, for a source whose first bytes turn out
  // to be one: the file is emptied and they run in place of the plan's.
  QList<PlanStep> playlistSteps;
  // The file holds the source's bytes as they came: bytes that are no MPEG-TS are no
  // recording, and end it with this reason.
  std::function<Failure()> notMedia;
};

// What a source makes of a preset and a profile: the programs to run and who writes the file.
struct RecordingPlan {
  // What the plan records; for its readers, the runner goes by `behaviour`.
  enum class Kind { kCapture, kDvb, kNetwork };
  Kind kind = Kind::kCapture;
  SourceBehaviour behaviour;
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
};

// A network stream that drops is read again for this long before the recording ends.
inline constexpr int kReconnectWindowSecs = 30;
// Without data for this long, a stream or DVB channel counts as lost.
inline constexpr int kReadTimeoutSecs = 10;
// The first data of a stream or DVB channel (connecting, tuning, lock) may take this long.
inline constexpr int kFirstDataTimeoutSecs = 20;
// A tuner that has not locked on the channel by then finds no signal.
inline constexpr int kLockTimeoutSecs = 10;
// The start of the file that tells what the source sends.
inline constexpr qint64 kFirstBytes = 4096;

}  // namespace orvexrec
