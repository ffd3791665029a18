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

enum class TimerWake { Wakes, DoesNotWake };

// Writes the .timer/.service pair of the job into the user's unit folder and enables the
// timer, one that wakes the PC when `wakeSystem` asks for it. A user manager that may not set
// wake alarms refuses such a timer; the job then gets one that does not wake, and `wake` says
// so. On failure nothing of the pair is left behind.
bool InstallSystemdTimer(const JtEnvironment& environment, const QString& jobName, QDate date,
                         QTime time, bool wakeSystem, TimerWake* wake, QString* error);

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
