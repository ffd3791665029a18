#include "end_decision.h"

#include <algorithm>

#include "http_get.h"

namespace orvexrec {
namespace {

constexpr qint64 kMsPerSecond = 1000;

FinishRecording Finish(const Failure& failure) { return {failure.exitCode, failure.reason}; }

bool LooksLikeTransportStream(const QByteArray& bytes) {
  constexpr char kSync = 0x47;
  constexpr qsizetype kPacket = 188;
  if (bytes.isEmpty() || bytes[0] != kSync) return false;
  return bytes.size() <= kPacket || bytes[kPacket] == kSync;
}

// The end of a recording without a failure of its own: a watched source that sent nothing,
// or bytes that are no audio or video, are no recording all the same.
FinishRecording FinishWell(const EndFacts& facts, const RecordingPlan& plan) {
  const SourceBehaviour& behaviour = plan.behaviour;
  if (behaviour.watchForData && behaviour.noData && !facts.hadData && facts.fileSize == 0)
    return Finish(behaviour.noData(static_cast<int>(facts.silentMs / kMsPerSecond)));
  if (behaviour.notMedia && facts.fileSize > 0 && !LooksLikeTransportStream(facts.firstBytes))
    return Finish(behaviour.notMedia());
  return FinishRecording{};
}

bool SentAPlaylist(const EndFacts& facts, const RecordingPlan& plan) {
  return !facts.stopRequested && !plan.behaviour.playlistSteps.isEmpty() &&
         IsHlsPlaylist({}, facts.firstBytes);
}

QStringList AllLastLines(const QList<ProgramEnd>& programs) {
  QStringList lines;
  for (const ProgramEnd& program : programs) lines << program.lastLines;
  return lines;
}

QStringList FirstProgramLines(const QList<ProgramEnd>& programs) {
  return programs.isEmpty() ? QStringList() : programs.front().lastLines;
}

EndDecision OnWatch(const EndFacts& facts, const RecordingPlan& plan) {
  if (!plan.behaviour.watchForData || facts.stopRequested || facts.decided || facts.endedBySilence)
    return KeepRecording{};
  // A tuner that neither locks nor sends anything finds no signal on the channel.
  if (plan.behaviour.locked && plan.behaviour.noLock && !facts.hadData && !facts.locked &&
      facts.attemptMs >= kLockTimeoutSecs * kMsPerSecond)
    return StopAndFail{plan.behaviour.noLock()};
  const int limitSecs = facts.hadData ? kReadTimeoutSecs : kFirstDataTimeoutSecs;
  const qint64 limitMs = limitSecs * kMsPerSecond;
  if (facts.silentMs < limitMs || facts.attemptMs < limitMs) return KeepRecording{};
  // A source that may be read again is read again, as if it had dropped.
  if (plan.behaviour.readAgainOnLoss) return EndRead{};
  return StopAndFail{plan.behaviour.noData(limitSecs)};
}

// A source that is read again after a loss: the loss is final only for a known failure, a
// source that never sent anything, or one lost for the whole window.
EndDecision OnLoss(const EndFacts& facts, const RecordingPlan& plan) {
  const QStringList lines = AllLastLines(facts.programs);
  const QStringList first = FirstProgramLines(facts.programs);
  const SourceBehaviour& behaviour = plan.behaviour;
  if (behaviour.readFailure) {
    if (std::optional<Failure> known = behaviour.readFailure(first)) return Finish(*known);
  }
  if (!facts.hadData) {
    // A stream that never came is no drop to wait for.
    if (facts.endedBySilence) return Finish(behaviour.noData(kFirstDataTimeoutSecs));
    if (std::optional<Failure> known = ReadOutsideFailure(lines, plan.sourceName, plan.outputFile))
      return Finish(*known);
    return Finish(behaviour.unreachable(
        first.isEmpty() ? QStringLiteral("the stream ended without data") : first.last()));
  }
  if (facts.silentMs >= kReconnectWindowSecs * kMsPerSecond)
    return Finish(behaviour.lost(kReconnectWindowSecs, facts.fileSize));
  return ReadAgain{};
}

EndDecision OnProgramsEnded(const EndFacts& facts, const RecordingPlan& plan) {
  if (facts.decided) return Finish(*facts.decided);
  if (facts.stopRequested) return FinishWell(facts, plan);
  if (plan.behaviour.readAgainOnLoss) return OnLoss(facts, plan);

  const auto failed = std::find_if(facts.programs.begin(), facts.programs.end(),
                                   [](const ProgramEnd& p) { return p.crashed || p.exitCode; });
  if (failed == facts.programs.end()) return FinishWell(facts, plan);
  std::optional<Failure> known =
      ReadOutsideFailure(AllLastLines(facts.programs), plan.sourceName, plan.outputFile);
  if (!known && plan.behaviour.readFailure)
    known = plan.behaviour.readFailure(FirstProgramLines(facts.programs));
  if (known) return Finish(*known);
  return Finish(
      reasons::ProgramFailed(failed->program, failed->exitCode,
                             failed->lastLines.isEmpty() ? QString() : failed->lastLines.last()));
}

}  // namespace

EndDecision DecideEnd(const EndFacts& facts, const RecordingPlan& plan) {
  switch (facts.event) {
    case EndFacts::Event::kProgramsEnded:
      if (!facts.decided && SentAPlaylist(facts, plan)) return ReadAsPlaylist{};
      return OnProgramsEnded(facts, plan);
    case EndFacts::Event::kWatch:
      if (!facts.decided && SentAPlaylist(facts, plan)) return ReadAsPlaylist{};
      return OnWatch(facts, plan);
    case EndFacts::Event::kStopBetweenReads:
      return facts.decided ? Finish(*facts.decided) : FinishWell(facts, plan);
    case EndFacts::Event::kReadAgainDue:
      if (facts.silentMs > kReconnectWindowSecs * kMsPerSecond)
        return Finish(plan.behaviour.lost(kReconnectWindowSecs, facts.fileSize));
      return ReadAgain{true};
  }
  return KeepRecording{};
}

}  // namespace orvexrec
