#pragma once

#include <QByteArray>
#include <QString>

#include "platform/command_line.h"

namespace orvex {

struct AppPaths;

// The manual: "manual/manual.htm" in the program folder.
QString ManualPath(const AppPaths& paths);
// What the help says when the manual cannot be opened.
QString ManualNotFoundText(const QString& manualPath);
// What is said when the desktop's opener (xdg-open) is missing or fails on a file or address.
QString NoOpenerText(const QString& fileOrAddress);

// What a new profile file holds: the section of the profile names, without names yet.
QByteArray EmptyProfileFile();

// The program's home page address.
QString HomePageAddress();

// The About box: the product name and its version on the first line, the legal notice on the
// second.
QString AboutText();

// The media player on a recording file: "vlc.exe" in the VLC folder, quoted, with the argument
// text "-vvv " and the file in double quotes. A file name that holds a double quote or ends in
// backslashes is quoted by the Windows rules, so it stays one argument. Without a VLC folder
// the player is looked for on the PATH.
QString PreviewCommandLine(const QString& vlcFolder, const QString& recordFile);

// The TV guide beside the program on a guide folder: "OrvexGuide" in the program folder and
// "-cf:" with the folder, each one argument.
QString GuideCommandLine(const QString& programFolder, const QString& guideFolder);

using platform::QuoteWindowsArgument;

}  // namespace orvex
