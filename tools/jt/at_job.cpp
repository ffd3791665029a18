#include "at_job.h"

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

bool SubmitAtJob(const JtEnvironment& environment, const QString& jobName, const QString& token,
                 QDate date, QTime time, QString* error) {
  const tools::ToolResult result =
      tools::RunTool(environment.at, {QStringLiteral("-t"), AtTimeArgument(date, time)},
                     (AtJobLine(environment, jobName, token) + u'\n').toUtf8());
  if (!result.succeeded) *error = result.failure;
  return result.succeeded;
}

}  // namespace orvex::jt
