#pragma once

#include <QDate>
#include <QDateTime>
#include <optional>

#include "core/fixed_text.h"
#include "rules/guide/export_file.h"
#include "rules/recording/preset_name.h"

namespace orvex {

// One programme of the guide export as the list shows it. Texts are cut to their width and
// trimmed where they are used.
struct FavEntry {
  FixedText<100> Title;
  FixedText<kPresetNameWidth> Channel;  // wide as a task's channel, so F2 finds the whole name
  FixedText<10> Day;                    // DayName of the date
  FixedText<30> Date;                   // YYYY-MM-DD
  FixedText<30> Time;                   // HH:MM
  FixedText<30> Duration;               // minutes, maybe followed by text
};

// The entry of a record; the date is read from characters 1-2 (day), 4-5 (month) and the last
// four (year) of DD.MM.YYYY.
FavEntry MakeFavEntry(const ExportRecord& record, int language);

// The programme start of the entry, or nothing when its date or time is no real one. Kept as
// date and time of day: the list compares texts and never needs the moment itself.
struct FavStartTime {
  QDate date;
  QTime time;
};
std::optional<FavStartTime> FavStart(const FavEntry& entry);

// The task key a task recording this entry carries: the stamp of the programme start, "~" and
// the channel.
QString FavKey(const FavEntry& entry);
QString FavKey(const FavStartTime& start, const QString& channel);

// The channel as the list shows it: a name cut to its width ends in "\u2026", so the look-up of
// a task's channel never finds the preset that the cut name happens to spell.
QString FavChannelText(const FavEntry& entry);

// Favourites from yesterday on are listed.
bool IsListedFavourite(const QDate& favouriteDate, const QDate& today);

}  // namespace orvex
