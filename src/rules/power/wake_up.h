#pragma once

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <optional>

namespace orvex {

// The alarm must ring after the shutdown is over, or the PC stays off: never sooner than this
// after the power-off is asked for.
inline constexpr int kMinimumWakeLeadSeconds = 120;
// The wake-up helper takes times up to a year ahead.
inline constexpr qint64 kMaximumWakeAheadSeconds = 365LL * 24 * 60 * 60;

// What to do with the machine's wake alarm before a power-off or a hibernation.
struct WakeUpPlan {
  // Set the alarm to this local time; nothing: clear it.
  std::optional<QDateTime> wakeAt;
  // Why there is no wake-up, when there is none.
  QString noWakeUpReason;
};

// The wake-up for the next job of the list after `now`: its start (the job name's stamp, which
// already lies its extra minutes before the programme) minus the margin in minutes that the PC
// needs to boot. A start so near that the margin has begun wakes the PC as soon as the alarm
// can ring. No job to come, or none within a year: the alarm is cleared.
WakeUpPlan PlanWakeUp(const QStringList& jobList, const QDateTime& now, int marginMinutes);

// The journal's lines: "Wake-up set for 24.12.2005 20:07", "No wake-up: " and the reason.
QString WakeUpSetLogLine(const QDateTime& wakeAt);
QString NoWakeUpLogLine(const QString& reason);

inline constexpr QLatin1StringView kNoRecordingScheduledReason{"no recording is scheduled"};
inline constexpr QLatin1StringView kRecordingTooFarReason{
    "the next recording is more than a year away"};

}  // namespace orvex
