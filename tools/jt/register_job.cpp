#include "register_job.h"

#include <QDir>
#include <QFile>
#include <QRandomGenerator>

#include "at_job.h"
#include "common/quoting.h"
#include "job_command_line.h"
#include "job_file.h"
#include "systemd_timer.h"

namespace orvex::jt {

namespace {

QString NewToken() {
  QByteArray bytes(16, Qt::Uninitialized);
  QRandomGenerator::system()->generate(bytes.begin(), bytes.end());
  return QString::fromLatin1(bytes.toHex());
}

JobFile JobFileFor(const JobCommand& command, const JtEnvironment& environment) {
  JobFile job;
  job.application = command.application;
  job.workingDirectory = command.workingDirectory;
  job.parameters = command.parameters;
  job.startDate = command.startDate;
  job.startTime = command.startTime;
  job.deleteWhenDone = command.deleteWhenDone;
  job.systemRequired = command.systemRequired;
  job.disabled = command.disabled;
  job.account = command.account;
  job.token = NewToken();
  job.session = environment.session;
  return job;
}

QString WillNotWakeNotice(const QString& reason) {
  return QStringLiteral("the job is registered, but it ") + kWillNotWakeMarker +
         QStringLiteral(": ") + reason;
}

}  // namespace

bool RegisterJob(const QString& commandLine, const JtEnvironment& environment, QString* error,
                 QString* notice) {
  const ParsedJobCommand parsed = ParseJobCommandLine(commandLine);
  if (!parsed.command) {
    *error = parsed.error;
    return false;
  }
  const JobCommand& command = *parsed.command;
  if (environment.systemctl.isEmpty() && environment.at.isEmpty()) {
    *error = QStringLiteral(
        "no scheduler to hand the job to: neither systemctl (a systemd user manager) nor at "
        "was found");
    return false;
  }
  const QString jobPath = JobFilePath(environment, command.jobName);
  if (tools::HasControlCharacter(jobPath) || tools::HasControlCharacter(environment.jtProgram)) {
    *error = QStringLiteral("the task folder or jt's own path contains a control character");
    return false;
  }
  if (!QDir().mkpath(environment.taskFolder)) {
    *error = QStringLiteral("cannot create the task folder %1").arg(environment.taskFolder);
    return false;
  }
  const JobFile job = JobFileFor(command, environment);
  // A refused registration leaves the job of the same name as it was: its file (whose token
  // its at job checks) and its timer.
  const std::optional<QByteArray> earlierJob = JobFileBytes(jobPath);
  const SystemdTimerBackup earlierTimer = BackUpSystemdTimer(environment, command.jobName);
  // The job file comes first: a timer that fires at once must find it.
  if (!WriteJobFile(jobPath, job, error)) return false;

  // A replaced job must not keep the timer of its earlier registration.
  RemoveSystemdTimer(environment, command.jobName);
  QStringList failures;
  QString failure;
  if (!environment.systemctl.isEmpty()) {
    TimerWake wake = TimerWake::DoesNotWake;
    if (InstallSystemdTimer(environment, command.jobName, job.startDate, job.startTime,
                            job.systemRequired, &wake, &failure)) {
      if (job.systemRequired && wake == TimerWake::DoesNotWake) {
        *notice = WillNotWakeNotice(QStringLiteral(
            "the user's service manager may not set wake alarms (systemd before 254). Run "
            "scripts/install-wake.sh once as root to allow it."));
      }
      return true;
    }
    failures << QStringLiteral("systemd user timer: ") + failure;
  }
  if (!environment.at.isEmpty()) {
    if (SubmitAtJob(environment, command.jobName, job.token, job.startDate, job.startTime,
                    &failure)) {
      if (job.systemRequired) {
        *notice = WillNotWakeNotice(
            QStringLiteral("the at daemon runs it, and at cannot wake a sleeping PC."));
      }
      return true;
    }
    failures << QStringLiteral("at: ") + failure;
  }
  RestoreJobFile(jobPath, earlierJob);
  RestoreSystemdTimer(environment, earlierTimer);
  *error = QStringLiteral("the job could not be scheduled (%1)")
               .arg(failures.join(QStringLiteral("; ")));
  return false;
}

}  // namespace orvex::jt
