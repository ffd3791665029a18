/*
 * Turns a process environment into the settings that registering and running a job both work from.
 * Most settings come from a variable of their own with a fixed default behind it; the two
 * scheduler programs go through ResolveTool, where an empty path means that scheduler is
 * unavailable. The session variables are copied along so a job can save them.
 */
#include "jt_environment.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

#include "common/tool_process.h"
#include "common/user_units.h"
#include "job_file.h"

namespace orvex::jt {

namespace {

// An override that is set, even to nothing, settles the matter: PATH is not searched after it.
QString ResolveTool(const QProcessEnvironment& environment, const QString& overrideVariable,
                    const QString& name) {
  if (environment.contains(overrideVariable)) {
    const QFileInfo tool(environment.value(overrideVariable));
    return tool.isFile() && tool.isExecutable() ? tool.absoluteFilePath() : QString();
  }
  const QStringList path =
      environment.value(QStringLiteral("PATH")).split(u':', Qt::SkipEmptyParts);
  // Given an empty list, findExecutable would search the PATH of jt's own process instead of the
  // one passed in.
  return path.isEmpty() ? QString() : QStandardPaths::findExecutable(name, path);
}

}  // namespace

JtEnvironment ResolveJtEnvironment(const QProcessEnvironment& environment,
                                   const QString& jtProgram) {
  JtEnvironment result;
  result.taskFolder = tools::XdgBaseFolder(environment, QStringLiteral("XDG_DATA_HOME"),
                                           QStringLiteral(".local/share")) +
                      QStringLiteral("/orvex-start/tasks");
  result.unitFolder = tools::UserUnitFolder(environment);
  result.systemctl =
      ResolveTool(environment, QStringLiteral("JT_SYSTEMCTL"), QStringLiteral("systemctl"));
  result.at = ResolveTool(environment, QStringLiteral("JT_AT"), QStringLiteral("at"));
  result.atdPidFile =
      environment.value(QStringLiteral("JT_ATD_PIDFILE"), QStringLiteral("/run/atd.pid"));
  result.wakeAlarm = environment.value(QStringLiteral("JT_WAKEALARM"),
                                       QStringLiteral("/sys/class/rtc/rtc0/wakealarm"));
  bool isNumber = false;
  const int timeoutMs = environment.value(QStringLiteral("JT_TOOL_TIMEOUT_MS")).toInt(&isNumber);
  // "250" gives 250 ms; "0", "-5", "2s" or an unset variable give the default.
  result.toolTimeoutMs = isNumber && timeoutMs > 0 ? timeoutMs : tools::kToolTimeoutMs;
  result.jtProgram = jtProgram;
  for (const QString& name : SessionVariableNames()) {
    const QString value = environment.value(name);
    if (!value.isEmpty()) result.session.append({name, value});
  }
  return result;
}

// RunJob takes the job name back from the last part of this path, so a name must not contain a
// slash.
QString JobFilePath(const JtEnvironment& environment, const QString& jobName) {
  return environment.taskFolder + u'/' + jobName;
}

}  // namespace orvex::jt
