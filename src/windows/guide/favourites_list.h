#pragma once

#include <QString>

namespace orvex {

class Program;

// Rebuilds the combined favourites and task list of the favourites window.
void FillFavList(Program& program);

// The line of the log and the notice when the guide export failed: "Guide export failed: " and
// the reason the tool gave, or its exit code when it gave none.
QString FavExportFailedText(int exitCode, const QString& errorOutput);

// The command line of the guide export: the tool in the program folder, the guide's folder
// and the folder to write CfFavExport.txt in, each one argument.
QString FavExportCommandLine(const QString& programFolder, const QString& guideFolder);

}  // namespace orvex
