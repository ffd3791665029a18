#pragma once

#include <QString>

namespace orvex {

// Joins a folder and a relative name with exactly one separator.
QString JoinPath(const QString& folder, const QString& name);

// A name that stays inside the folder it is joined to: not empty, not "." or "..", without a
// separator or a NUL. Names read from files must be such names before a path is made of them.
bool IsPlainFileName(const QString& name);

// Where the program keeps its files; fixed at start-up.
struct AppPaths {
  static AppPaths ForFolders(const QString& programFolder, const QString& systemFolder);

  // Joins the program folder and a relative name with exactly one separator.
  QString InProgramFolder(const QString& relativeName) const;
  // The folder of the scheduler's job files, ending in a separator; never created here.
  QString TaskFolder() const { return SystemFolder + QStringLiteral("/tasks/"); }

  QString ProgramFolder;
  QString SettingsFile;
  QString ProfileFile;
  QString LogFile;
  QString InfoFolder;
  QString SystemFolder;
};

}  // namespace orvex
