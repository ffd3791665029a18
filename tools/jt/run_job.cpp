#include "run_job.h"

#include <QFile>
#include <QFileInfo>
#include <QProcess>

#include "job_file.h"
#include "platform/command_line.h"
#include "systemd_timer.h"

namespace orvex::jt {

namespace {

QProcessEnvironment ApplicationEnvironment(const JobFile& job, QProcessEnvironment current) {
  for (const auto& [name, value] : job.session) {
    if (current.value(name).isEmpty()) current.insert(name, value);
  }
  return current;
}

// The job may have been replaced while its application ran; only our own may be deleted.
bool StillOurJob(const QString& jobFile, const JobFile& job) {
  QString ignored;
  const auto now = ReadJobFile(jobFile, &ignored);
  return now && now->token == job.token;
}

}  // namespace

QStringList ApplicationArguments(const QString& parameters) {
  // A stand-in program name makes the first real parameter follow the argument rules, not
  // the program-name rules.
  QStringList arguments = platform::SplitWindowsCommandLine(QStringLiteral("x ") + parameters);
  arguments.removeFirst();
  return arguments;
}

bool RunJob(const QString& jobFile, const QString& token, const JtEnvironment& environment,
            const QProcessEnvironment& current, QString* error) {
  const QString jobName = QFileInfo(jobFile).fileName();
  if (!QFileInfo::exists(jobFile)) {
    RemoveSystemdTimer(environment, jobName);
    return true;
  }
  const auto job = ReadJobFile(jobFile, error);
  if (!job) return false;
  if (!token.isEmpty() && token != job->token) return true;
  if (job->disabled) return true;

  QProcess application;
  application.setProgram(job->application);
  application.setArguments(ApplicationArguments(job->parameters));
  application.setWorkingDirectory(job->workingDirectory);
  application.setProcessEnvironment(ApplicationEnvironment(*job, current));
  application.setProcessChannelMode(QProcess::ForwardedChannels);
  application.setStandardInputFile(QProcess::nullDevice());
  application.start();
  if (!application.waitForStarted(-1)) {
    *error = QStringLiteral("cannot start %1 in %2: %3")
                 .arg(job->application, job->workingDirectory, application.errorString());
    return false;
  }
  application.waitForFinished(-1);

  if (job->deleteWhenDone && StillOurJob(jobFile, *job)) {
    QFile::remove(jobFile);
    RemoveSystemdTimer(environment, jobName);
  }
  return true;
}

}  // namespace orvex::jt
