/*
 * Runs a helper program to its end while the caller waits, and turns the outcome into a
 * ToolResult. Failures to start, to finish in time or to exit with 0 go through Failed with a text
 * that names the program; only a timeout sets timedOut.
 */
#include "common/tool_process.h"

#include <QFileInfo>
#include <QProcess>

namespace orvex::tools {

namespace {
ToolResult Failed(const QString& failure, bool timedOut = false) {
  ToolResult result;
  result.failure = failure;
  result.timedOut = timedOut;
  return result;
}
}  // namespace

ToolResult RunTool(const QString& program, const QStringList& arguments, const QByteArray& input,
                   int timeoutMs) {
  const QString call = QFileInfo(program).fileName() + u' ' + arguments.join(u' ');
  QProcess process;
  process.start(program, arguments);
  if (!process.waitForStarted()) {
    return Failed(QStringLiteral("cannot start %1: %2").arg(program, process.errorString()));
  }
  if (!input.isEmpty()) process.write(input);
  // A program that reads standard input to its end would otherwise wait until the timeout.
  process.closeWriteChannel();
  if (!process.waitForFinished(timeoutMs)) {
    process.kill();
    // Gives the killed process time to end before the QProcess object is destroyed.
    process.waitForFinished();
    return Failed(
        QStringLiteral("\"%1\" did not answer within %2 s").arg(call).arg(timeoutMs / 1000.0),
        true);
  }
  // The exit code means nothing after a crash, so the exit status is tested as well.
  if (process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0) {
    const QString output = QString::fromLocal8Bit(process.readAllStandardError()).trimmed();
    return Failed(QStringLiteral("\"%1\" failed (exit code %2)%3")
                      .arg(call)
                      .arg(process.exitCode())
                      .arg(output.isEmpty() ? QString() : QStringLiteral(": ") + output));
  }
  ToolResult result;
  result.succeeded = true;
  result.output = QString::fromLocal8Bit(process.readAllStandardOutput());
  return result;
}

}  // namespace orvex::tools
