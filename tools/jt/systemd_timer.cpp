#include "systemd_timer.h"

#include <QDir>
#include <QFile>
#include <QSaveFile>

#include "platform/files.h"
#include "quoting.h"
#include "tool_process.h"

namespace orvex::jt {

namespace {

struct UnitFiles {
  QString name;
  QString timerPath;
  QString servicePath;
};

UnitFiles UnitFilesFor(const JtEnvironment& environment, const QString& jobName) {
  const QString name = UnitNameForJob(jobName);
  return {name, environment.unitFolder + u'/' + name + QStringLiteral(".timer"),
          environment.unitFolder + u'/' + name + QStringLiteral(".service")};
}

bool WriteUnitFile(const QString& path, const QString& text, QString* error) {
  QSaveFile file(path);
  if (!file.open(QIODevice::WriteOnly) || file.write(text.toUtf8()) < 0 || !file.commit()) {
    *error = QStringLiteral("cannot write %1: %2").arg(path, file.errorString());
    return false;
  }
  return true;
}

ToolResult Systemctl(const JtEnvironment& environment, const QStringList& arguments) {
  return RunTool(environment.systemctl, QStringList{QStringLiteral("--user")} + arguments);
}

void DeleteUnitFiles(const UnitFiles& units) {
  QFile::remove(units.timerPath);
  QFile::remove(units.servicePath);
}

// A unit file is a few hundred bytes; anything larger is not one jt wrote.
constexpr qint64 kMaxUnitFileBytes = 64 * 1024;

}  // namespace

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
      .arg(SystemdCommandLine(command));
}

bool InstallSystemdTimer(const JtEnvironment& environment, const QString& jobName, QDate date,
                         QTime time, bool wakeSystem, TimerWake* wake, QString* error) {
  const UnitFiles units = UnitFilesFor(environment, jobName);
  const QStringList command = {environment.jtProgram, QStringLiteral("--run"),
                               JobFilePath(environment, jobName)};
  const QString serviceName = units.name + QStringLiteral(".service");
  if (!QDir().mkpath(environment.unitFolder)) {
    *error = QStringLiteral("cannot create %1").arg(environment.unitFolder);
    return false;
  }
  if (!WriteUnitFile(units.servicePath, ServiceUnitText(command), error) ||
      !WriteUnitFile(units.timerPath, TimerUnitText(date, time, serviceName, wakeSystem), error)) {
    DeleteUnitFiles(units);
    return false;
  }
  // A failing daemon-reload is how a missing user manager shows; the caller falls back to at.
  const ToolResult reload = Systemctl(environment, {QStringLiteral("daemon-reload")});
  if (!reload.succeeded) {
    *error = reload.failure;
    DeleteUnitFiles(units);
    return false;
  }
  const QStringList enableNow = {QStringLiteral("enable"), QStringLiteral("--now"),
                                 units.name + QStringLiteral(".timer")};
  ToolResult enable = Systemctl(environment, enableNow);
  *wake = wakeSystem ? TimerWake::Wakes : TimerWake::DoesNotWake;
  if (!enable.succeeded && wakeSystem) {
    // A user manager without CAP_WAKE_ALARM (systemd before 254, by default) fails the start
    // of a wake timer ("Failed to enter waiting state: Operation not permitted"); the same
    // timer without the wake-up still fires while the PC is on.
    if (!WriteUnitFile(units.timerPath, TimerUnitText(date, time, serviceName, false), error)) {
      RemoveSystemdTimer(environment, jobName);
      return false;
    }
    enable = Systemctl(environment, {QStringLiteral("daemon-reload")});
    if (enable.succeeded) enable = Systemctl(environment, enableNow);
    *wake = TimerWake::DoesNotWake;
  }
  if (!enable.succeeded) {
    *error = enable.failure;
    RemoveSystemdTimer(environment, jobName);
    return false;
  }
  return true;
}

void RemoveSystemdTimer(const JtEnvironment& environment, const QString& jobName) {
  const UnitFiles units = UnitFilesFor(environment, jobName);
  if (!QFile::exists(units.timerPath) && !QFile::exists(units.servicePath)) return;
  const bool haveSystemctl = !environment.systemctl.isEmpty();
  if (haveSystemctl) {
    Systemctl(environment, {QStringLiteral("disable"), QStringLiteral("--now"),
                            units.name + QStringLiteral(".timer")});
  }
  DeleteUnitFiles(units);
  if (haveSystemctl) Systemctl(environment, {QStringLiteral("daemon-reload")});
}

SystemdTimerBackup BackUpSystemdTimer(const JtEnvironment& environment, const QString& jobName) {
  const UnitFiles units = UnitFilesFor(environment, jobName);
  return {jobName,
          platform::files::ReadAll(units.timerPath, kMaxUnitFileBytes, nullptr,
                                   platform::files::Links::Refuse),
          platform::files::ReadAll(units.servicePath, kMaxUnitFileBytes, nullptr,
                                   platform::files::Links::Refuse)};
}

void RestoreSystemdTimer(const JtEnvironment& environment, const SystemdTimerBackup& backup) {
  if (!backup.timer || !backup.service) return;
  const UnitFiles units = UnitFilesFor(environment, backup.jobName);
  QString error;
  if (!WriteUnitFile(units.servicePath, QString::fromUtf8(*backup.service), &error) ||
      !WriteUnitFile(units.timerPath, QString::fromUtf8(*backup.timer), &error) ||
      environment.systemctl.isEmpty()) {
    return;
  }
  Systemctl(environment, {QStringLiteral("daemon-reload")});
  Systemctl(environment, {QStringLiteral("enable"), QStringLiteral("--now"),
                          units.name + QStringLiteral(".timer")});
}

}  // namespace orvex::jt
