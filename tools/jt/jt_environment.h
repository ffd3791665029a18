#pragma once

#include <QList>
#include <QPair>
#include <QProcessEnvironment>
#include <QString>

#include "common/tool_process.h"

namespace orvex::jt {

// Where jt keeps jobs and units and which scheduler programs it calls. JT_SYSTEMCTL and JT_AT
// name stand-ins for systemctl and at, so tests never reach the real schedulers; a name that
// is not an executable file leaves that scheduler unavailable. JT_ATD_PIDFILE and JT_WAKEALARM
// name stand-ins for atd's pid file and the real-time clock's wake alarm, JT_TOOL_TIMEOUT_MS a
// shorter wait for a scheduler program that hangs.
struct JtEnvironment {
  QString taskFolder;
  QString unitFolder;
  QString systemctl;                          // empty when there is none
  QString at;                                 // empty when there is none
  QString atdPidFile;                         // names the running at daemon
  QString wakeAlarm;                          // exists where the PC has a wake-capable clock
  int toolTimeoutMs = tools::kToolTimeoutMs;  // how long a scheduler program may take
  QString jtProgram;                          // absolute path of this jt, which the fired job runs
  QList<QPair<QString, QString>> session;     // the set session variables, to save with a job
};

JtEnvironment ResolveJtEnvironment(const QProcessEnvironment& environment,
                                   const QString& jtProgram);

QString JobFilePath(const JtEnvironment& environment, const QString& jobName);

}  // namespace orvex::jt
