#pragma once

#include <QString>
#include <QStringList>
#include <optional>

namespace orvex::guide {

// OrvexGuide -cf:GUIDEFOLDER takes the folder of the guide database as CfFavExport does.
// Without arguments (from the desktop's menu) it takes the program's own setting, the guide
// folder in the settings file beside it. Nothing, with a reason, otherwise.
std::optional<QString> GuideFolderOf(const QStringList& arguments, const QString& settingsFile,
                                     QString* error);

inline constexpr const char* kGuideUsage = "usage: OrvexGuide [-cf:GUIDEFOLDER]\n";

}  // namespace orvex::guide
