#pragma once

#include <QString>
#include <QStringList>
#include <optional>

#include "channel_match.h"

namespace orvex::cffav {

// The presets of the recording tool's INI file (Orvex.ini), read as the program fills its
// channel box, with the tvg-ids its M3U import keeps in the section [TvgIds] as NAME=ID.
PresetList PresetsFromLines(const QStringList& lines);

// Nothing, with the reason, when the file cannot be read or lists no preset.
std::optional<PresetList> ReadPresetsFile(const QString& path, QString* error);

}  // namespace orvex::cffav
