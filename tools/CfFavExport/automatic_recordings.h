#pragma once

#include <QDateTime>
#include <QHash>
#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>
#include <utility>

#include "guide_database.h"
#include "programme_scheduling.h"

namespace orvex::cffav {

// A recording as the collision of recordings sees it: from its recording start to its end,
// both counted, with the extra minutes, as the favourites list's overlap marks count them.
struct BoardUse {
  QString name;
  QString channel;
  QDateTime start;
  QDateTime end;
  // A network preset records without a capture board.
  bool needsBoard = true;
};

// A coming programme of a favourite marked "Record every time".
struct AutomaticCandidate {
  GuideTask programme;
  QString favourite;
  QString taskKey;
  BoardUse recording;
};

// What the run does with a candidate, in the order the rules are asked.
enum class AutomaticDecision {
  Schedule,
  AlreadyScheduled,  // a task with its TaskKey exists
  Passed,            // its recording would have started already
  DeletedByUser,     // its automatic task was deleted: it never comes back
  SameEpisode,       // that episode (number, or title and sub-title) is recorded already
  Conflict,          // more recordings would run at once than there are boards
};

struct AutomaticChoice {
  AutomaticCandidate candidate;
  AutomaticDecision decision = AutomaticDecision::Schedule;
  QList<BoardUse> collidesWith;  // for a conflict: the recordings it overlaps
};

struct AutomaticInput {
  QList<AutomaticCandidate> candidates;
  // The tasks whose job file exists, with their TaskKeys.
  QList<BoardUse> tasks;
  QStringList taskKeys;
  // What earlier runs made.
  QList<AutomaticTask> remembered;
  // The TaskKeys of every programme of the guide that has not ended, and the time each
  // channel's programmes cover (wall clock).
  QSet<QString> guideKeys;
  QHash<QString, std::pair<QDateTime, QDateTime>> guideCover;
  int boards = 1;
  QDateTime now;
};

struct AutomaticPlan {
  // One per candidate, in the order of their recording starts.
  QList<AutomaticChoice> choices;
  // Remembered tasks that the user has deleted since: no task has their key, and their start
  // is still to come.
  QStringList newlyDeleted;
  // Automatic tasks still to come whose programme the guide no longer has at their time,
  // though it covers that time on their channel: the guide moved or dropped the programme. The
  // run deletes these tasks; they neither take a board nor have their episode.
  QStringList moved;
};

// The decisions of one run, without touching anything. Candidates are taken in the order of
// their start, so of two that collide the earlier one records; an episode is claimed first by
// the automatic tasks that exist or have run, then by the earliest candidate.
AutomaticPlan PlanAutomaticRecordings(const AutomaticInput& input);

// Whether two recordings overlap: a start at the very minute the other ends counts, since the
// second recording cannot take the board before the first lets go of it.
bool Collide(const BoardUse& a, const BoardUse& b);

}  // namespace orvex::cffav
