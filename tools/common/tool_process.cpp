#include "common/tool_process.h"

#include <QFileInfo>
#include <QProcess>

namespace orvex::tools {

namespace {
// systemctl waits for the user manager and at for its spool; neither should take this long.
constexpr int kToolTimeoutMs = 120'000;
}  // namespace

ToolResult RunTool(const QString& program, const QStringList& arguments, const QByteArray& input) {
  const QString call = QFileInfo(program).fileName() + u' ' + arguments.join(u' ');
  QProcess process;
  process.start(program, arguments);
  if (!process.waitForStarted()) {
    return {false, QStringLiteral("cannot start %1: %2").arg(program, process.errorString())};
  }
  if (!input.isEmpty()) process.write(input);
  process.closeWriteChannel();
  if (!process.waitForFinished(kToolTimeoutMs)) {
    process.kill();
    process.waitForFinished();
    return {false, QStringLiteral("\"%1\" did not finish").arg(call)};
  }
  if (process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0) {
    const QString output = QString::fromLocal8Bit(process.readAllStandardError()).trimmed();
    return {false, QStringLiteral("\"%1\" failed (exit code %2)%3")
                       .arg(call)
                       .arg(process.exitCode())
                       .arg(output.isEmpty() ? QString() : QStringLiteral(": ") + output)};
  }
  return {true, {}};
}

}  // namespace orvex::tools
