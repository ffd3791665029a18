#pragma once

#include <QDateTime>
#include <QList>
#include <QString>
#include <utility>

#include "automatic_recordings.h"
#include "guide_database.h"
#include "programme_scheduling.h"

namespace orvex::cffav {

// What one run of the "Record every time" favourites did.
struct AutomaticRun {
  int favourites = 0;  // marked "Record every time"
  QList<AutomaticChoice> scheduled;
  QList<AutomaticChoice> conflicts;
  QList<AutomaticChoice> skipped;  // already scheduled, passed, deleted, the same episode
  // Automatic tasks deleted because the guide moved or dropped their programme.
  QList<AutomaticTask> moved;
  // Candidates the scheduling refused, with its message.
  QList<std::pair<AutomaticChoice, QString>> refused;
};

// Automatic tasks record with the extra minutes before and after, as F3 makes them.
inline constexpr bool kAutomaticWithAdditionalTime = true;

// Schedules every coming programme of the favourites marked "Record every time" in the guide
// that the plan lets through, and remembers what it made and what the user deleted; the
// guide must be open for writing. With `schedule` false nothing is made or remembered: the
// run only tells what it would do (the conflicts the guide shows), over a guide open for
// reading. False with a reason when the guide cannot be read or written.
bool RunAutomaticFavourites(GuideDatabase& guide, ProgramScheduling& scheduling,
                            const QDateTime& now, bool schedule, AutomaticRun* run, QString* error);

// A conflict as the report and the guide name it: "Series" (Sport, 2026-12-27 20:00) collides
// with "Series" (News 1, 2026-12-27 19:55-20:40).
QString ConflictText(const AutomaticChoice& conflict);

// The lines for the import's log, each ended by a line break: "3 recordings scheduled for 2
// favourites; 1 in conflict: ...", then what was skipped and refused. Nothing without a favourite
// marked "Record every time".
QString AutomaticReport(const AutomaticRun& run);

}  // namespace orvex::cffav
