#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace orvex::tools {

struct ToolResult {
  bool succeeded = false;
  QString failure;  // what went wrong, with the tool's own error output
  bool timedOut = false;
  QString output;  // the tool's standard output
};

// systemctl waits for the user manager and at for its spool; neither should take this long.
inline constexpr int kToolTimeoutMs = 120'000;

// Runs a helper program (at, systemctl) to its end with `input` on its standard input, for at
// most `timeoutMs`. Its output is kept out of the calling tool's, except in the failure text.
ToolResult RunTool(const QString& program, const QStringList& arguments,
                   const QByteArray& input = {}, int timeoutMs = kToolTimeoutMs);

}  // namespace orvex::tools
