/*
 * Derives the program's file paths from two given folders by joining text, without touching the
 * disk.
 */
#include "core/app_paths.h"

namespace orvex {

AppPaths AppPaths::ForFolders(const QString& programFolder, const QString& systemFolder) {
  AppPaths paths;
  // Must be set before the InProgramFolder calls below, which read it.
  paths.ProgramFolder = programFolder;
  paths.SystemFolder = systemFolder;
  paths.SettingsFile = paths.InProgramFolder(QStringLiteral("Orvex Start.ini"));
  paths.ProfileFile = paths.InProgramFolder(QStringLiteral("Profiles.ini"));
  paths.LogFile = paths.InProgramFolder(QStringLiteral("Orvex Start.log"));
  paths.InfoFolder = paths.InProgramFolder(QStringLiteral("inf"));
  return paths;
}

QString JoinPath(const QString& folder, const QString& name) {
  // Both "/opt/a" and "/opt/a/" with "inf" give "/opt/a/inf".
  if (folder.endsWith(QLatin1Char('/'))) return folder + name;
  return folder + QLatin1Char('/') + name;
}

bool IsPlainFileName(const QString& name) {
  // Dots are refused only as the whole name, so "a..b" passes.
  return !name.isEmpty() && name != QLatin1String(".") && name != QLatin1String("..") &&
         !name.contains(QLatin1Char('/')) && !name.contains(QChar(u'\0'));
}

QString AppPaths::InProgramFolder(const QString& relativeName) const {
  return JoinPath(ProgramFolder, relativeName);
}

}  // namespace orvex
