#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <optional>

#include "core/rec_tool_ini.h"
#include "rules/recording/channel_catalogue.h"

namespace orvex {

class Settings;

// The fixed lists; a list index is what settings, command lines and info files store.
const QStringList& SourceNames();        // 0 "Tuner", 1 "Composite", 2 "S-Video"
const QStringList& BoardNames();         // 0 "Next free board", 1 "Board #1" ... 4 "Board #4"
const QStringList& FixedProfileNames();  // "(default)", "DVD", "HALFD1", "SVCD", "VCD"
// The fixed profiles, then the non-empty names Profile1 to Profile9 of "Profiles.ini".
QStringList ProfileNames(const Settings& settings);

// The recording tool's INI file beside the tool: "Orvex.ini" for an Orvex tool, "direct.ini"
// for a VARovaru one (which wins when the path names both), empty for a tool of neither kind.
QString RecToolIni(const QString& recToolPath);

// One entry of the "[PRESETS]" section: the name before the first "=", blanks around it
// removed, and the text after that "=" as it stands.
struct PresetEntry {
  QString name;
  QString value;
};

// The entries of the "[PRESETS]" section, in file order: from the first line that is exactly
// "[PRESETS]" to the first that opens a section. Nothing when no line is "[PRESETS]". The
// recording tool takes its presets from here too, so that it records what the channel box lists.
std::optional<QList<PresetEntry>> PresetEntries(const QStringList& lines);

// The preset names of the "[PRESETS]" section, in file order and at most maxNames of them.
QStringList PresetNames(const QStringList& lines, int maxNames = ChannelCatalogue::kSlots);
// The same read from the file; nothing when it cannot be read (missing, no regular file, over
// kRecToolIniMaxBytes).
std::optional<QStringList> ReadPresetNames(const QString& iniFile,
                                           int maxNames = ChannelCatalogue::kSlots);
// What the main window says when the file is there but cannot be read.
QString PresetsUnreadableMessage(const QString& iniFile);

// Whether the tool's INI file has the profile's section header.
bool HasProfileSection(const QStringList& lines, const QString& profile);
bool FileHasProfileSection(const QString& iniFile, const QString& profile);
// The refusal of a recording or a task whose profile has no section there.
inline constexpr QLatin1StringView kProfileNotAvailableMessage{
    "The selected profile is not available in Orvex.ini or VARovaru.ini"};

// The index of the last of the first `count` channel names that equals the name, or -1.
int FindChannel(const ChannelCatalogue& catalogue, int count, const QString& name);

}  // namespace orvex
