/*
 * Composes the paths, command lines and texts needed to open the manual, the player, the guide and
 * the home page. The functions only return strings and keep no state; starting a program or
 * showing a message is left to the caller.
 */
#include "rules/extras/outside_programs.h"

#include "core/app_paths.h"
#include "core/version.h"

namespace orvex {

QString ManualPath(const AppPaths& paths) {
  return paths.InProgramFolder(QStringLiteral("manual/manual.htm"));
}

QString ManualNotFoundText(const QString& manualPath) {
  return QStringLiteral("File not found: ") + manualPath;
}

QString NoOpenerText(const QString& fileOrAddress) {
  return QStringLiteral("No program to open ") + fileOrAddress +
         QStringLiteral(": install xdg-utils");
}

QByteArray EmptyProfileFile() { return QByteArrayLiteral("[Names]\r\n"); }

QString HomePageAddress() { return QString::fromUtf8(kHomePage); }

QString AboutText() {
  return QString::fromUtf8(kProductName) + QLatin1Char(' ') + QString::fromUtf8(kProductVersion) +
         QLatin1Char('\n') + QString::fromUtf8(kLegalNotice);
}

// An empty folder and the file "a b.mpg" give: "vlc.exe" -vvv "a b.mpg".
QString PreviewCommandLine(const QString& vlcFolder, const QString& recordFile) {
  const QString player = vlcFolder.isEmpty() ? QStringLiteral("vlc.exe")
                                             : JoinPath(vlcFolder, QStringLiteral("vlc.exe"));
  // The program's name takes no escapes: quotes only group it.
  return QLatin1Char('"') + player + QStringLiteral("\" -vvv ") + QuoteWindowsArgument(recordFile);
}

QString GuideCommandLine(const QString& programFolder, const QString& guideFolder) {
  // The option and the folder are joined before quoting, so a folder with blanks stays in one
  // argument with its "-cf:".
  return QuoteWindowsArgument(JoinPath(programFolder, QStringLiteral("OrvexGuide"))) +
         QLatin1Char(' ') + QuoteWindowsArgument(QStringLiteral("-cf:") + guideFolder);
}

}  // namespace orvex
