#pragma once

#include <QString>

namespace orvex {

// Where and how the placeholder files for the network media player are written.
struct MvpSettings {
  bool enabled = false;       // "MediaMVP"
  bool withDateTime = false;  // "MediaMVP_DT"
  QString folder;             // "PathMediaMVP"
  // taskdummy.mpg there is copied as the placeholder when it exists.
  QString programFolder;
};

inline constexpr QLatin1StringView kMvpTemplateFile{"taskdummy.mpg"};
inline constexpr QLatin1StringView kMvpPlaceholderLine{
    "This file is only intended to be displayed by MediaMVP\r\n"};

// "--" for a favourite without task, "+" for one a task records ("EPG"), "M" for a task made
// in the main window ("Manual").
QString MvpMarker(const QString& kind);

// The placeholder's path before numbering: folder, the date-time prefix "MMddHHmm " when asked
// for, a blank, the marker, a blank, the title cleaned like a file name, ".mpg".
QString MvpFileName(const QString& folder, bool withDateTime, const QString& title,
                    const QString& date, const QString& time, const QString& kind);

// The n-th alternative of a taken name: ".mpg" becomes "[n].mpg".
QString MvpNumberedName(const QString& name, int number);

// Deletes every file in the folder; the first failure ends it silently. Nothing when off.
void ClearMvpFolder(const MvpSettings& settings);

// Writes one placeholder under the first free name, stamped with the date and time (local
// time). Errors are swallowed. Nothing when off.
void WriteMvpFile(const MvpSettings& settings, const QString& title, const QString& date,
                  const QString& time, const QString& kind);

}  // namespace orvex
