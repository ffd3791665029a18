#include "at_job.h"

#include <QFile>

#include "common/quoting.h"
#include "common/tool_process.h"

namespace orvex::jt {

QString AtTimeArgument(QDate date, QTime time) {
  return date.toString(QStringLiteral("yyyyMMdd")) + time.toString(QStringLiteral("HHmm"));
}

// at jobs cannot be replaced in place: the token lets the runner of an earlier registration
// under the same name see that the job file is no longer its own.
QString AtJobLine(const JtEnvironment& environment, const QString& jobName, const QString& token) {
  return tools::ShellCommandLine({environment.jtProgram, QStringLiteral("--run"),
                                  JobFilePath(environment, jobName), QStringLiteral("--token"),
                                  token});
}

bool AtDaemonRuns(const JtEnvironment& environment) {
  QFile pidFile(environment.atdPidFile);
  if (!pidFile.open(QIODevice::ReadOnly)) return false;
  bool isNumber = false;
  const qint64 pid = QString::fromLatin1(pidFile.read(32)).trimmed().toLongLong(&isNumber);
  if (!isNumber || pid <= 0) return false;
  // A stale pid file may name a process that is something else by now. comm is readable for
  // every process, unlike its executable.
  QFile comm(QStringLiteral("/proc/%1/comm").arg(pid));
  return comm.open(QIODevice::ReadOnly) && comm.readAll().trimmed() == "atd";
}

bool SubmitAtJob(const JtEnvironment& environment, const QString& jobName, const QString& token,
                 QDate date, QTime time, QString* error) {
  const tools::ToolResult result = tools::RunTool(
      environment.at, {QStringLiteral("-t"), AtTimeArgument(date, time)},
      (AtJobLine(environment, jobName, token) + u'\n').toUtf8(), environment.toolTimeoutMs);
  if (!result.succeeded) *error = result.failure;
  return result.succeeded;
}

}  // namespace orvex::jt
