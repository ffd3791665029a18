#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace orvex::jt {

struct ToolResult {
  bool succeeded = false;
  QString failure;  // what went wrong, with the tool's own error output
};

// Runs a scheduler program to its end with `input` on its standard input. Its output is kept
// out of jt's, except in the failure text.
ToolResult RunTool(const QString& program, const QStringList& arguments,
                   const QByteArray& input = {});

}  // namespace orvex::jt
