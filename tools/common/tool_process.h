#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace orvex::tools {

struct ToolResult {
  bool succeeded = false;
  QString failure;  // what went wrong, with the tool's own error output
};

// Runs a helper program (at, systemctl) to its end with `input` on its standard input. Its
// output is kept out of the calling tool's, except in the failure text.
ToolResult RunTool(const QString& program, const QStringList& arguments,
                   const QByteArray& input = {});

}  // namespace orvex::tools
