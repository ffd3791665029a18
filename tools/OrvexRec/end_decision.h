#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>
#include <variant>

#include "failures.h"
#include "recording_plan.h"

namespace orvexrec {

// How one program of the pipeline ended, with its last lines on standard error.
struct ProgramEnd {
  QString program;  // the file name, for the reason
  int exitCode = 0;
  bool crashed = false;
  QStringList lastLines;
};

// What the runner knows at a moment when the recording may end.
struct EndFacts {
  enum class Event {
    kProgramsEnded,     // every program of the pipeline has ended
    kWatch,             // the watchdog looked at the file, the programs running
    kStopBetweenReads,  // a stop came while a lost source waited to be read again
    kReadAgainDue,      // the wait before reading a lost source again is over
  };
  Event event = Event::kProgramsEnded;
  bool stopRequested = false;
  // A failure decided while the programs were still ending.
  std::optional<Failure> decided;
  bool hadData = false;
  // The programs were ended because the source had gone silent.
  bool endedBySilence = false;
  qint64 silentMs = 0;         // since the file last grew, or since the start
  qint64 attemptMs = 0;        // since the programs were last started
  QList<ProgramEnd> programs;  // in pipeline order; with kProgramsEnded, how each ended
  qint64 fileSize = 0;
  QByteArray firstBytes;  // the start of the file, up to kFirstBytes
  bool locked = false;    // the first program said its tuner has locked
};

struct KeepRecording {};
// End the programs at once; their end then counts as a loss of the source.
struct EndRead {};
// Ask the programs to stop, so that the file is finished, then end with this failure.
struct StopAndFail {
  Failure failure;
};
struct FinishRecording {
  int exitCode = kExitOk;
  QString reason;
};
// Start the programs again: at once, or after the runner's growing delay.
struct ReadAgain {
  bool now = false;
};
// The source sent an HLS playlist: empty the file and read it with the plan's playlistSteps.
struct ReadAsPlaylist {};
using EndDecision =
    std::variant<KeepRecording, EndRead, StopAndFail, FinishRecording, ReadAgain, ReadAsPlaylist>;

// The one place that decides how a recording goes on or ends: after its programs ended, when
// the watchdog finds the source silent, on a stop between two reads of a lost source, and when
// such a source is due to be read again. Pure: the plan's behaviour says what its kind does.
EndDecision DecideEnd(const EndFacts& facts, const RecordingPlan& plan);

}  // namespace orvexrec
