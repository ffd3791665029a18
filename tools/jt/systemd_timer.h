#pragma once

#include <QByteArray>
#include <QDate>
#include <QString>
#include <QStringList>
#include <QTime>
#include <optional>

#include "jt_environment.h"

namespace orvex::jt {

// Job names hold "~", "(", blanks and worse, so the unit is named after a hash of the job
// name: "orvex-job-" and 32 hex digits.
QString UnitNameForJob(const QString& jobName);

// With `wakeSystem` the timer brings the PC back from sleep or hibernation for its time.
QString TimerUnitText(QDate date, QTime time, const QString& serviceName, bool wakeSystem);
QString ServiceUnitText(const QStringList& command);

enum class TimerOutcome {
  Installed,
  // daemon-reload failed: no user manager answers (or systemctl is missing).
  NoManager,
  // The manager answered but did not take the timer (its error, or a time-out).
  Refused
};

struct TimerResult {
  TimerOutcome outcome = TimerOutcome::Refused;
  // Installed: whether the timer wakes the PC; false with a reason when the job asked for it
  // and the manager refused a wake timer.
  bool wakes = false;
  QString noWakeReason;
  // Not installed: why.
  QString error;
};

// Writes the .timer/.service pair of the job into the user's unit folder and enables the
// timer, one that wakes the PC when `wakeSystem` asks for it. A user manager that may not set
// wake alarms refuses such a timer; the job then gets one that does not wake, and the result
// says why. On failure nothing of the pair is left behind.
TimerResult InstallSystemdTimer(const JtEnvironment& environment, const QString& jobName,
                                QDate date, QTime time, bool wakeSystem);

// Why the manager refused a wake timer that it took without the wake-up: the PC has no
// wake-capable clock, or its systemd is older than 254 and grants no CAP_WAKE_ALARM, or else
// the manager's own error.
QString NoWakeReason(const JtEnvironment& environment, const QString& managersError);

// Disables the job's timer and deletes its unit files, if it has any; at jobs have none.
void RemoveSystemdTimer(const JtEnvironment& environment, const QString& jobName);

// The unit files of a job as they are before a new registration, to be put back when it fails.
struct SystemdTimerBackup {
  QString jobName;
  std::optional<QByteArray> timer;
  std::optional<QByteArray> service;
};
SystemdTimerBackup BackUpSystemdTimer(const JtEnvironment& environment, const QString& jobName);
// Writes the backed-up unit files back and starts their timer again; a job that had none is left
// without.
void RestoreSystemdTimer(const JtEnvironment& environment, const SystemdTimerBackup& backup);

}  // namespace orvex::jt
