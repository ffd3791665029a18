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
  // Where the user manager answered but did not take the job: its error.
  QString managersRefusal;
  if (!environment.systemctl.isEmpty()) {
    const TimerResult timer = InstallSystemdTimer(environment, command.jobName, job.startDate,
                                                  job.startTime, job.systemRequired);
    if (timer.outcome == TimerOutcome::Installed) {
      if (job.systemRequired && !timer.wakes) *notice = WillNotWakeNotice(timer.noWakeReason);
      return true;
    }
    if (timer.outcome == TimerOutcome::Refused) managersRefusal = timer.error;
    failures << QStringLiteral("systemd user timer: ") + timer.error;
  }
  // at queues a job that nothing runs while atd is down: that is no scheduler at all.
  const bool atRuns = !environment.at.isEmpty() && AtDaemonRuns(environment);
  if (atRuns) {
    QString failure;
    if (SubmitAtJob(environment, command.jobName, job.token, job.startDate, job.startTime,
                    &failure)) {
      if (job.systemRequired) {
        // The user manager's own failure, where it answered, is why at has the job.
        *notice = WillNotWakeNotice(
            (managersRefusal.isEmpty()
                 ? QString()
                 : QStringLiteral("the user's service manager did not take it (") +
                       managersRefusal + QStringLiteral("), so ")) +
            QStringLiteral("the at daemon runs it, and at cannot wake a sleeping PC."));
      }
      return true;
    }
    failures << QStringLiteral("at: ") + failure;
  }
  RestoreJobFile(jobPath, earlierJob);
  RestoreSystemdTimer(environment, earlierTimer);
  if (!atRuns && managersRefusal.isEmpty()) {
    *error = QStringLiteral(
                 "no scheduler runs the job: the user's service manager does not "
                 "answer and ") +
             (environment.at.isEmpty() ? QStringLiteral("at is not installed")
                                       : QStringLiteral("atd is not running"));
    return false;
  }
  if (!atRuns) failures << QStringLiteral("at: atd is not running");
  *error = QStringLiteral("the job could not be scheduled (%1)")
               .arg(failures.join(QStringLiteral("; ")));
  return false;
}

}  // namespace orvex::jt
