#include "systemd_timer.h"

#include <QFile>
#include <QRegularExpression>

#include "common/quoting.h"
#include "common/user_units.h"
#include "platform/files.h"

namespace orvex::jt {

namespace {

constexpr int kUnitHashBytes = 16;
// pam_systemd gives local users' managers CAP_WAKE_ALARM from this version on.
constexpr int kFirstSystemdGrantingWakeAlarms = 254;

tools::UserUnits UnitsFor(const JtEnvironment& environment, const QString& jobName) {
  return {environment.unitFolder, UnitNameForJob(jobName)};
}

tools::ToolResult Systemctl(const JtEnvironment& environment, const QStringList& arguments) {
  return tools::Systemctl(environment.systemctl, arguments, environment.toolTimeoutMs);
}

// A unit file is a few hundred bytes; anything larger is not one jt wrote.
constexpr qint64 kMaxUnitFileBytes = 64 * 1024;

}  // namespace

QString UnitNameForJob(const QString& jobName) {
  return tools::HashedUnitName(QStringLiteral("orvex-job-"), jobName, kUnitHashBytes);
}

QString TimerUnitText(QDate date, QTime time, const QString& serviceName, bool wakeSystem) {
  // Persistent=false: a job missed while the PC was off must not start late.
  return QStringLiteral(
             "[Unit]\n"
             "Description=Orvex Start scheduled job\n"
             "\n"
             "[Timer]\n"
             "OnCalendar=%1 %2:00\n"
             "AccuracySec=1s\n"
             "Persistent=false\n"
             "%3"
             "Unit=%4\n"
             "\n"
             "[Install]\n"
             "WantedBy=timers.target\n")
      .arg(date.toString(QStringLiteral("yyyy-MM-dd")), time.toString(QStringLiteral("HH:mm")),
           wakeSystem ? QStringLiteral("WakeSystem=true\n") : QString(), serviceName);
}

QString ServiceUnitText(const QStringList& command) {
  // KillMode=process: programs the recorder leaves running must outlive the job.
  return QStringLiteral(
             "[Unit]\n"
             "Description=Orvex Start scheduled job\n"
             "\n"
             "[Service]\n"
             "Type=simple\n"
             "KillMode=process\n"
             "ExecStart=%1\n")
      .arg(tools::SystemdCommandLine(command));
}

QString NoWakeReason(const JtEnvironment& environment, const QString& managersError) {
  // Without an RTC that can wake it the manager says "Operation not supported"; no grant helps.
  if (!QFile::exists(environment.wakeAlarm)) {
    return QStringLiteral("this PC has no wake-capable clock");
  }
  const tools::ToolResult version = tools::RunTool(
      environment.systemctl, {QStringLiteral("--version")}, {}, environment.toolTimeoutMs);
  const QRegularExpressionMatch match =
      QRegularExpression(QStringLiteral("^systemd (\\d+)\\b")).match(version.output);
  if (match.hasMatch() && match.captured(1).toInt() < kFirstSystemdGrantingWakeAlarms) {
    return QStringLiteral(
        "the user's service manager may not set wake alarms (systemd before 254). Run "
        "scripts/install-wake.sh once as root to allow it.");
  }
  return QStringLiteral("the user's service manager refused the wake timer: ") + managersError;
}

TimerResult InstallSystemdTimer(const JtEnvironment& environment, const QString& jobName,
                                QDate date, QTime time, bool wakeSystem) {
  TimerResult result;
  const tools::UserUnits units = UnitsFor(environment, jobName);
  const QStringList command = {environment.jtProgram, QStringLiteral("--run"),
                               JobFilePath(environment, jobName)};
  const QString serviceName = units.ServiceName();
  if (!tools::WriteUnitPair(units, ServiceUnitText(command),
                            TimerUnitText(date, time, serviceName, wakeSystem), &result.error)) {
    return result;
  }
  // A failing daemon-reload is how a missing user manager shows; the caller falls back to at.
  const tools::ToolResult reload = Systemctl(environment, {QStringLiteral("daemon-reload")});
  if (!reload.succeeded) {
    result.outcome = TimerOutcome::NoManager;
    result.error = reload.failure;
    tools::DeleteUnitFiles(units);
    return result;
  }
  const QStringList enableNow = {QStringLiteral("enable"), QStringLiteral("--now"),
                                 units.TimerName()};
  tools::ToolResult enable = Systemctl(environment, enableNow);
  result.wakes = wakeSystem;
  // A manager that hangs has refused nothing: the wake-up is not dropped for it.
  if (!enable.succeeded && wakeSystem && !enable.timedOut) {
    // A user manager without CAP_WAKE_ALARM (systemd before 254, by default) fails the start
    // of a wake timer ("Failed to enter waiting state: Operation not permitted"); the same
    // timer without the wake-up still fires while the PC is on.
    const QString wakeRefusal = enable.failure;
    if (!tools::WriteUnitFile(units.TimerPath(), TimerUnitText(date, time, serviceName, false),
                              &result.error)) {
      RemoveSystemdTimer(environment, jobName);
      return result;
    }
    enable = Systemctl(environment, {QStringLiteral("daemon-reload")});
    if (enable.succeeded) enable = Systemctl(environment, enableNow);
    result.wakes = false;
    if (enable.succeeded) result.noWakeReason = NoWakeReason(environment, wakeRefusal);
  }
  if (!enable.succeeded) {
    result.error = enable.failure;
    RemoveSystemdTimer(environment, jobName);
    return result;
  }
  result.outcome = TimerOutcome::Installed;
  return result;
}

void RemoveSystemdTimer(const JtEnvironment& environment, const QString& jobName) {
  const tools::UserUnits units = UnitsFor(environment, jobName);
  if (!units.Exist()) return;
  const bool haveSystemctl = !environment.systemctl.isEmpty();
  if (haveSystemctl) {
    Systemctl(environment, {QStringLiteral("disable"), QStringLiteral("--now"), units.TimerName()});
  }
  tools::DeleteUnitFiles(units);
  if (haveSystemctl) Systemctl(environment, {QStringLiteral("daemon-reload")});
}

SystemdTimerBackup BackUpSystemdTimer(const JtEnvironment& environment, const QString& jobName) {
  const tools::UserUnits units = UnitsFor(environment, jobName);
  return {jobName,
          platform::files::ReadAll(units.TimerPath(), kMaxUnitFileBytes, nullptr,
                                   platform::files::Links::Refuse),
          platform::files::ReadAll(units.ServicePath(), kMaxUnitFileBytes, nullptr,
                                   platform::files::Links::Refuse)};
}

void RestoreSystemdTimer(const JtEnvironment& environment, const SystemdTimerBackup& backup) {
  if (!backup.timer || !backup.service) return;
  const tools::UserUnits units = UnitsFor(environment, backup.jobName);
  QString error;
  if (!tools::WriteUnitPair(units, QString::fromUtf8(*backup.service),
                            QString::fromUtf8(*backup.timer), &error) ||
      environment.systemctl.isEmpty()) {
    return;
  }
  Systemctl(environment, {QStringLiteral("daemon-reload")});
  Systemctl(environment, {QStringLiteral("enable"), QStringLiteral("--now"), units.TimerName()});
}

}  // namespace orvex::jt
