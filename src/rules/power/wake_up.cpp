/*
 * Chooses the time for the wake alarm from the job list, or the reason for having none, and words
 * the journal lines for both outcomes.
 */
#include "rules/power/wake_up.h"

#include <algorithm>

#include "rules/scheduling/missed_recordings.h"

namespace orvex {

namespace {

// The soonest whole minute at which the alarm may ring.
QDateTime EarliestWakeUp(const QDateTime& now) {
  QDateTime earliest = now.addSecs(kMinimumWakeLeadSeconds);
  const QTime time = earliest.time();
  if (time.second() != 0 || time.msec() != 0) {
    // Rounds up to the next minute, never down, to keep the minimum lead: 20:00:30 gives 20:02:30
    // and then 20:03, while 20:00:00 stays at 20:02.
    earliest = QDateTime(earliest.date(), QTime(time.hour(), time.minute()), earliest.timeSpec())
                   .addSecs(60);
  }
  return earliest;
}

}  // namespace

WakeUpPlan PlanWakeUp(const QStringList& jobList, const QDateTime& now, int marginMinutes) {
  std::optional<QDateTime> next;
  for (const QString& job : jobList) {
    const std::optional<QDateTime> start = JobStart(job.trimmed());
    // The list may be in any order. Names without a readable start are skipped, and so is a job
    // that starts exactly now.
    if (start && *start > now && (!next || *start < *next)) next = start;
  }
  if (!next) return {std::nullopt, kNoRecordingScheduledReason};

  // A negative margin counts as 0. With a start at 20:10, a margin of 5 and now 20:04:30, 20:05
  // loses to the earliest 20:07.
  const QDateTime wakeAt =
      std::max(next->addSecs(-60LL * std::max(marginMinutes, 0)), EarliestWakeUp(now));
  if (now.secsTo(wakeAt) > kMaximumWakeAheadSeconds) {
    return {std::nullopt, kRecordingTooFarReason};
  }
  return {wakeAt, {}};
}

QString WakeUpSetLogLine(const QDateTime& wakeAt) {
  return QStringLiteral("Wake-up set for ") + wakeAt.toString(QStringLiteral("dd.MM.yyyy HH:mm"));
}

QString NoWakeUpLogLine(const QString& reason) { return QStringLiteral("No wake-up: ") + reason; }

}  // namespace orvex
