#pragma once

#include <QStringList>

namespace orvex {

class Settings;

// The fixed lists; a list index is what settings, command lines and info files store.
const QStringList& SourceNames();         // 0 "Tuner", 1 "Composite", 2 "S-Video"
const QStringList& BoardNames();          // 0 "Next free board", 1 "Board #1" ... 4 "Board #4"
const QStringList& FixedProfileNames();   // "(default)", "DVD", "HALFD1", "SVCD", "VCD"
// The fixed profiles, then the non-empty names Profile1 to Profile9 of "Profiles.ini".
QStringList ProfileNames(const Settings& settings);

}  // namespace orvex
