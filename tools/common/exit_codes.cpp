/*
 * Writes a tool's messages to standard error in the local 8-bit encoding and pairs a reason with
 * an exit code.
 */
#include "common/exit_codes.h"

#include <cstdio>

namespace orvex::tools {

void Note(QStringView tool, const QString& text) {
  std::fprintf(stderr, "%s: %s\n", tool.toLocal8Bit().constData(), text.toLocal8Bit().constData());
}

int ExitWith(QStringView tool, ExitCode code, const QString& reason) {
  Note(tool, reason);
  return code;
}

}  // namespace orvex::tools
