/*
 * Carries out one fired job from its job file: checks that the firing still counts, starts the
 * application, waits for it to end and then tidies up. The job file is read again after the run,
 * because it may have changed while the application ran. The token in it decides whether the job
 * on disk is still the one that was started.
 */
#include "run_job.h"

#include <QFile>
#include <QFileInfo>
#include <QProcess>

#include "job_file.h"
#include "systemd_timer.h"

namespace orvex::jt {

namespace {

QProcessEnvironment ApplicationEnvironment(const JobFile& job, QProcessEnvironment current) {
  for (const auto& [name, value] : job.session) {
    // The saved session only fills gaps: a variable that already has a value in the runner's
    // environment keeps it.
    if (current.value(name).isEmpty()) current.insert(name, value);
  }
  return current;
}

enum class JobAfterRun { Ours, Gone, Replaced };

// While the application ran, the job may have been deleted (cancelled) or registered anew
// under the same name; a replacement owns the timer units of that name now.
JobAfterRun CheckJobAfterRun(const QString& jobFile, const JobFile& job) {
  if (!QFileInfo::exists(jobFile)) return JobAfterRun::Gone;
  QString ignored;
  const auto now = ReadJobFile(jobFile, &ignored);
  // A file that cannot be read may still be someone's registration: it is left alone.
  return now && now->token == job.token ? JobAfterRun::Ours : JobAfterRun::Replaced;
}

}  // namespace

QStringList ApplicationArguments(const QString& parameters) {
  // No parameters means no argument at all, not one empty argument.
  if (parameters.isEmpty()) return {};
  return {parameters};
}

bool RunJob(const QString& jobFile, const QString& token, const JtEnvironment& environment,
            const QProcessEnvironment& current, QString* error) {
  const QString jobName = QFileInfo(jobFile).fileName();
  if (!QFileInfo::exists(jobFile)) {
    RemoveSystemdTimer(environment, jobName);
    // A cancelled job counts as success, so a late firing reports no error.
    return true;
  }
  const auto job = ReadJobFile(jobFile, error);
  if (!job) return false;
  // A firing without a token skips this check and runs whatever job the file holds now.
  if (!token.isEmpty() && token != job->token) return true;
  // A disabled job keeps its file and its timer.
  if (job->disabled) return true;

  QProcess application;
  application.setProgram(job->application);
  application.setArguments(ApplicationArguments(job->parameters));
  application.setWorkingDirectory(job->workingDirectory);
  application.setProcessEnvironment(ApplicationEnvironment(*job, current));
  application.setProcessChannelMode(QProcess::ForwardedChannels);
  application.setStandardInputFile(QProcess::nullDevice());
  application.start();
  // -1 waits without a time limit, here and for the end of the run.
  if (!application.waitForStarted(-1)) {
    *error = QStringLiteral("cannot start %1 in %2: %3")
                 .arg(job->application, job->workingDirectory, application.errorString());
    return false;
  }
  // The application's exit code is not looked at: once it has started, the job counts as carried
  // out.
  application.waitForFinished(-1);

  switch (CheckJobAfterRun(jobFile, *job)) {
    case JobAfterRun::Ours:
      // Without deleteWhenDone both the job file and the timer units stay after the run.
      if (!job->deleteWhenDone) break;
      QFile::remove(jobFile);
      RemoveSystemdTimer(environment, jobName);
      break;
    case JobAfterRun::Gone:
      RemoveSystemdTimer(environment, jobName);
      break;
    case JobAfterRun::Replaced:
      break;
  }
  return true;
}

}  // namespace orvex::jt
