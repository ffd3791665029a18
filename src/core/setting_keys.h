/*
 * Ties each stored setting to its place in the INI file: the value of an enum Key is the index of
 * a table row holding section, stored name, form and default. Callers pass a Key, KeyInfo turns it
 * into its row by plain indexing, and Settings reads or writes the file with what the row says.
 * This works only while the table keeps the order of the enum, which a static_assert checks at
 * compile time. A new key therefore needs its enumerator and its row at the same position in both
 * lists.
 */
#pragma once

#include <QLatin1StringView>
#include <array>
#include <cstddef>

namespace orvex {

// Every key of "Orvex Start.ini". The names, sections and defaults stand once, in kSettingKeys;
// windows name keys by this enum. Where the stored name does not say whose key it is, the code
// name starts with its window: Main (frmmain), Ext (frmext, the panel's window), Favs
// (frmFavs), Tasks (frmtasks); kSettingKeys keeps the stored name ("PosLeft3" for FavsPosLeft).
enum class Key {
  // Section "Settings"
  MainPosLeft,
  MainPosTop,
  ExtPosLeft,
  ExtPosTop,
  FavsPosLeft,
  FavsPosTop,
  FavsPosWidth,
  FavsPosHeight,
  // The four Tasks keys are stored with a 4 at the end, so TasksPosWidth is "PosWidth4" in the
  // file.
  TasksPosLeft,
  TasksPosTop,
  TasksPosWidth,
  TasksPosHeight,
  // The enumerators have no explicit values and count from 0: Profile is 12, so the row at index
  // 12 of kSettingKeys has to be its own.
  Profile,
  Timestamp,
  MediaMVP,
  MediaMVP_DT,
  UseLCD,
  UseLED,
  ReadMbm,
  MbmSensorNo,
  IdleClock,
  NextOnExit,
  // Next4OnExit stands before Next3OnExit here and in kSettingKeys; swapping them in one list
  // alone stops the build.
  Next4OnExit,
  Next3OnExit,
  Transparent,
  Clickfinder,
  // Its form is Text although the default "378" is all digits.
  LCDPort,
  Minimize,
  UseInfoPanel,
  InfoPanelOnTop,
  Source,
  // Stored as "Source2" in the same section as Source, so the two names must stay different.
  FavsSource,
  Channel,
  Language,
  FilenameFormat,
  MultipleCards,
  MediaMVPNotSuspend,
  DurationDef,
  RecStopH,
  RecStopM,
  // A flag that defaults to 1, unlike RecStopH and RecStopM, which are numbers defaulting to 0.
  PresetDuration,
  RecStopHDir,
  RecStopMDir,
  PresetDurationDir,
  AddParam,
  ExitModeSched,
  ExitModeNorm,
  PathMpg,
  PathCfDb,
  PathVLC,
  PathMediaMVP,
  // Section "Scheduling"
  FavsAddParam,
  // Stored as "Profile2" under "Scheduling"; Profile has a row of its own under "Settings".
  FavsProfile,
  // The default is the text "05": Settings::Read returns it with the zero, ReadInt returns 5.
  AddBefore,
  AddAfter,
  // The empty default in its row is not what a reader gets: Settings::DefaultValue returns host
  // name, backslash and user name instead.
  User,
  // Goes through Settings::ReadPassword and WritePassword. A plain Read would return the stored
  // form, marker and hex digits, cut to 256 characters.
  Pass,
  WakeMargin,
  // Section "Recurring"
  RepeatOnce,
  RepeatDaily,
  RepeatWeekly,
  RepeatMonthly,
  // Monday to Friday default to 1, Saturday and Sunday to 0; with RepeatOnce also at 1, a file
  // without this section still gives a complete set of values.
  RepeatMonday,
  RepeatTuesday,
  RepeatWednesday,
  RepeatThursday,
  RepeatFriday,
  RepeatSaturday,
  RepeatSunday,
  RepeatNumber,
  // Section "Orvex"
  RecordingTool,
};

// What kind of value a key holds. Settings does not convert by it, so the caller picks the
// matching access: ReadFlag for a Flag, ReadInt for an Index or Number, Read for Text.
enum class KeyForm { Flag, Index, Number, Text, ProtectedText };

// One row of the table. The views own no characters; they point into string literals, which live
// as long as the program.
struct SettingKey {
  // Repeats the row's own index, which is what lets TableFollowsEnum compare the table with the
  // enum.
  Key key;
  QLatin1StringView section;
  // The name in the users' files. Changing it makes values already stored under the old name read
  // as the default, whereas an enumerator can be renamed freely.
  QLatin1StringView name;
  KeyForm form;
  // The default of User depends on the machine and is made by Settings.
  QLatin1StringView defaultValue;
};

namespace setting_keys_detail {
using namespace Qt::Literals::StringLiterals;
// The section names are part of the file format like the key names; a changed one would hide every
// value stored under it.
constexpr QLatin1StringView kSettings = "Settings"_L1;
constexpr QLatin1StringView kScheduling = "Scheduling"_L1;
constexpr QLatin1StringView kRecurring = "Recurring"_L1;
constexpr QLatin1StringView kOrvex = "Orvex"_L1;
using enum Key;
using enum KeyForm;

// The array takes its size from the number of rows, so no count needs updating. The defaults are
// texts because they stand in for what the file would have held, and pass through the same
// conversion as a stored value.
inline constexpr std::array kSettingKeys{
    SettingKey{MainPosLeft, kSettings, "PosLeft"_L1, Number, "500"_L1},
    SettingKey{MainPosTop, kSettings, "PosTop"_L1, Number, "500"_L1},
    SettingKey{ExtPosLeft, kSettings, "PosLeft2"_L1, Number, "500"_L1},
    SettingKey{ExtPosTop, kSettings, "PosTop2"_L1, Number, "500"_L1},
    SettingKey{FavsPosLeft, kSettings, "PosLeft3"_L1, Number, "500"_L1},
    SettingKey{FavsPosTop, kSettings, "PosTop3"_L1, Number, "500"_L1},
    SettingKey{FavsPosWidth, kSettings, "PosWidth3"_L1, Number, "8500"_L1},
    SettingKey{FavsPosHeight, kSettings, "PosHeight3"_L1, Number, "4000"_L1},
    SettingKey{TasksPosLeft, kSettings, "PosLeft4"_L1, Number, "1500"_L1},
    SettingKey{TasksPosTop, kSettings, "PosTop4"_L1, Number, "1500"_L1},
    SettingKey{TasksPosWidth, kSettings, "PosWidth4"_L1, Number, "4800"_L1},
    SettingKey{TasksPosHeight, kSettings, "PosHeight4"_L1, Number, "3600"_L1},
    SettingKey{Profile, kSettings, "Profile"_L1, Index, "0"_L1},
    SettingKey{Timestamp, kSettings, "Timestamp"_L1, Flag, "1"_L1},
    SettingKey{MediaMVP, kSettings, "MediaMVP"_L1, Flag, "0"_L1},
    SettingKey{MediaMVP_DT, kSettings, "MediaMVP_DT"_L1, Flag, "0"_L1},
    SettingKey{UseLCD, kSettings, "UseLCD"_L1, Flag, "0"_L1},
    SettingKey{UseLED, kSettings, "UseLED"_L1, Flag, "0"_L1},
    SettingKey{ReadMbm, kSettings, "ReadMbm"_L1, Flag, "0"_L1},
    SettingKey{MbmSensorNo, kSettings, "MbmSensorNo"_L1, Number, "1"_L1},
    SettingKey{IdleClock, kSettings, "IdleClock"_L1, Flag, "0"_L1},
    SettingKey{NextOnExit, kSettings, "NextOnExit"_L1, Flag, "0"_L1},
    SettingKey{Next4OnExit, kSettings, "Next4OnExit"_L1, Flag, "0"_L1},
    SettingKey{Next3OnExit, kSettings, "Next3OnExit"_L1, Flag, "0"_L1},
    SettingKey{Transparent, kSettings, "Transparent"_L1, Flag, "0"_L1},
    SettingKey{Clickfinder, kSettings, "Clickfinder"_L1, Flag, "0"_L1},
    SettingKey{LCDPort, kSettings, "LCDPort"_L1, Text, "378"_L1},
    SettingKey{Minimize, kSettings, "Minimize"_L1, Flag, "0"_L1},
    SettingKey{UseInfoPanel, kSettings, "UseInfoPanel"_L1, Flag, "0"_L1},
    SettingKey{InfoPanelOnTop, kSettings, "InfoPanelOnTop"_L1, Flag, "0"_L1},
    SettingKey{Source, kSettings, "Source"_L1, Index, "0"_L1},
    SettingKey{FavsSource, kSettings, "Source2"_L1, Index, "0"_L1},
    SettingKey{Channel, kSettings, "Channel"_L1, Index, "0"_L1},
    SettingKey{Language, kSettings, "Language"_L1, Index, "0"_L1},
    SettingKey{FilenameFormat, kSettings, "FilenameFormat"_L1, Index, "0"_L1},
    SettingKey{MultipleCards, kSettings, "MultipleCards"_L1, Flag, "0"_L1},
    SettingKey{MediaMVPNotSuspend, kSettings, "MediaMVPNotSuspend"_L1, Flag, "0"_L1},
    SettingKey{DurationDef, kSettings, "DurationDef"_L1, Number, "3600"_L1},
    SettingKey{RecStopH, kSettings, "RecStopH"_L1, Number, "0"_L1},
    SettingKey{RecStopM, kSettings, "RecStopM"_L1, Number, "0"_L1},
    SettingKey{PresetDuration, kSettings, "PresetDuration"_L1, Flag, "1"_L1},
    SettingKey{RecStopHDir, kSettings, "RecStopHDir"_L1, Number, "0"_L1},
    SettingKey{RecStopMDir, kSettings, "RecStopMDir"_L1, Number, "0"_L1},
    SettingKey{PresetDurationDir, kSettings, "PresetDurationDir"_L1, Flag, "1"_L1},
    SettingKey{AddParam, kSettings, "AddParam"_L1, Text, ""_L1},
    SettingKey{ExitModeSched, kSettings, "ExitModeSched"_L1, Index, "0"_L1},
    SettingKey{ExitModeNorm, kSettings, "ExitModeNorm"_L1, Index, "0"_L1},
    SettingKey{PathMpg, kSettings, "PathMpg"_L1, Text, ""_L1},
    SettingKey{PathCfDb, kSettings, "PathCfDb"_L1, Text, ""_L1},
    SettingKey{PathVLC, kSettings, "PathVLC"_L1, Text, ""_L1},
    SettingKey{PathMediaMVP, kSettings, "PathMediaMVP"_L1, Text, ""_L1},
    SettingKey{FavsAddParam, kScheduling, "AddParam2"_L1, Text, ""_L1},
    SettingKey{FavsProfile, kScheduling, "Profile2"_L1, Index, "0"_L1},
    SettingKey{AddBefore, kScheduling, "AddBefore"_L1, Number, "05"_L1},
    SettingKey{AddAfter, kScheduling, "AddAfter"_L1, Number, "10"_L1},
    SettingKey{User, kScheduling, "User"_L1, Text, ""_L1},
    SettingKey{Pass, kScheduling, "Pass"_L1, ProtectedText, ""_L1},
    SettingKey{WakeMargin, kScheduling, "WakeMargin"_L1, Number, "3"_L1},
    SettingKey{RepeatOnce, kRecurring, "RepeatOnce"_L1, Flag, "1"_L1},
    SettingKey{RepeatDaily, kRecurring, "RepeatDaily"_L1, Flag, "0"_L1},
    SettingKey{RepeatWeekly, kRecurring, "RepeatWeekly"_L1, Flag, "0"_L1},
    SettingKey{RepeatMonthly, kRecurring, "RepeatMonthly"_L1, Flag, "0"_L1},
    SettingKey{RepeatMonday, kRecurring, "RepeatMonday"_L1, Flag, "1"_L1},
    SettingKey{RepeatTuesday, kRecurring, "RepeatTuesday"_L1, Flag, "1"_L1},
    SettingKey{RepeatWednesday, kRecurring, "RepeatWednesday"_L1, Flag, "1"_L1},
    SettingKey{RepeatThursday, kRecurring, "RepeatThursday"_L1, Flag, "1"_L1},
    SettingKey{RepeatFriday, kRecurring, "RepeatFriday"_L1, Flag, "1"_L1},
    SettingKey{RepeatSaturday, kRecurring, "RepeatSaturday"_L1, Flag, "0"_L1},
    SettingKey{RepeatSunday, kRecurring, "RepeatSunday"_L1, Flag, "0"_L1},
    SettingKey{RepeatNumber, kRecurring, "RepeatNumber"_L1, Number, "1"_L1},
    SettingKey{RecordingTool, kOrvex, "RecordingTool"_L1, Text, ""_L1},
};

// Runs at compile time and compares each row's key with the row's index; a row moved out of place
// gives false.
constexpr bool TableFollowsEnum() {
  for (std::size_t i = 0; i < kSettingKeys.size(); ++i) {
    if (static_cast<std::size_t>(kSettingKeys[i].key) != i) return false;
  }
  return true;
}
// Without this check a misplaced row would make KeyInfo return another key's section and name, and
// a write would overwrite the wrong setting.
static_assert(TableFollowsEnum(), "kSettingKeys must list the keys in the order of enum Key");
}  // namespace setting_keys_detail

using setting_keys_detail::kSettingKeys;

// No search and no range check: the key must be one of the enumerators. The reference stays valid
// for the whole run, since the table is static.
constexpr const SettingKey& KeyInfo(Key key) { return kSettingKeys[static_cast<std::size_t>(key)]; }

}  // namespace orvex
