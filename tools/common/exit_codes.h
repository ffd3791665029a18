#pragma once

#include <QString>
#include <QStringView>

namespace orvex::tools {

// The exit codes jt and CfFavExport end with; OrvexRec's first three mean the same. With the
// last line on standard error ("jt: ...", "CfFavExport: ...") they are a tool's whole answer
// to the program that started it.
enum ExitCode : int {
  kExitOk = 0,
  kExitFailed = 1,  // the work could not be done; the line on standard error says why
  kExitUsage = 2,   // a bad or missing command line; the usage text follows the reason
};

// Writes "TOOL: TEXT" as a line on standard error.
void Note(QStringView tool, const QString& text);
// Notes the reason and gives back the code to exit with.
int ExitWith(QStringView tool, ExitCode code, const QString& reason);

}  // namespace orvex::tools
