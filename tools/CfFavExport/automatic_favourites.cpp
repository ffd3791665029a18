/*
 * Turns the favourites marked "Record every time" into recording tasks and tells what came of it.
 * RunAutomaticFavourites gathers the guide's programmes, the existing tasks and the remembered
 * ones into an AutomaticInput, lets PlanAutomaticRecordings decide, and only then deletes and
 * makes tasks and writes its memory back to the guide. Times of tasks and candidates are wall
 * clock carried as UTC, so they compare directly; what is remembered is kept as epoch seconds.
 * AutomaticReport and ConflictText turn the filled AutomaticRun into text.
 */
#include "automatic_favourites.h"

#include <QHash>
#include <QSet>

#include "favourite_match.h"

namespace orvex::cffav {

namespace {

// The log line names this many conflicts; the guide shows them all.
constexpr qsizetype kConflictsListed = 10;

// An unreadable date gives an invalid value, while an unreadable time beside a good date becomes
// midnight. UTC has no clock changes, so no time of day falls into a gap.
QDateTime WallClock(const QString& date, const QString& time) {
  return QDateTime(QDate::fromString(date.trimmed(), QStringLiteral("yyyy-MM-dd")),
                   QTime::fromString(time.trimmed(), QStringLiteral("HH:mm")), Qt::UTC);
}

BoardUse UseOfTask(const TaskRecord& task, const ProgramScheduling& scheduling) {
  BoardUse use;
  use.name = task.ProgName.trimmed();
  // Takes everything after the first "~" of the TaskKey, so a channel name that itself holds a "~"
  // stays whole.
  use.channel = task.TaskKey.trimmed().section(u'~', 1);
  use.start = WallClock(task.StartDate, task.StartTime);
  use.end = WallClock(task.EndDate, task.EndTime);
  // A task over midnight may carry its start's date as its end date: 2005-12-24 23:30 to
  // 2005-12-24 00:15 becomes an end on 2005-12-25. With the end before the start, Collide would
  // miss overlaps.
  if (use.end < use.start) use.end = use.end.addDays(1);
  // Only a task with SourceIndex 0 on a network preset goes without a board; with another
  // SourceIndex it counts against the boards whatever its channel is.
  use.needsBoard = task.SourceIndex != 0 || !scheduling.IsNetworkPreset(use.channel);
  return use;
}

// A wall-clock time (local time carried as UTC) as seconds since the epoch.
qint64 Seconds(const QDateTime& wallClock) {
  // Rebuilt without Qt::UTC, the same clock reading is taken in the local zone. Converted
  // directly, 20:15 in a zone one hour ahead of UTC would come out an hour late.
  return QDateTime(wallClock.date(), wallClock.time()).toSecsSinceEpoch();
}

QString When(const QDateTime& start) { return start.toString(QStringLiteral("yyyy-MM-dd HH:mm")); }

// "Tatort" (News 1, 2005-12-24 20:15)
QString Described(const GuideTask& programme) {
  return QStringLiteral("\"%1\" (%2, %3)")
      .arg(programme.title, programme.channel, When(programme.start));
}

// The end shows its time only, so a recording over midnight reads 2005-12-24 23:30-00:15.
QString Described(const BoardUse& use) {
  return QStringLiteral("\"%1\" (%2, %3-%4)")
      .arg(use.name, use.channel, When(use.start), use.end.toString(QStringLiteral("HH:mm")));
}

}  // namespace

// All reads of the guide come before the first change, so a failed one returns false with no task
// deleted or made.
bool RunAutomaticFavourites(GuideDatabase& guide, ProgramScheduling& scheduling,
                            const QDateTime& now, bool schedule, AutomaticRun* run,
                            QString* error) {
  *run = {};
  const auto favourites = guide.FavouriteList(error);
  if (!favourites) return false;
  QStringList patterns;
  for (const Favourite& favourite : *favourites) {
    if (favourite.everyTime) patterns << favourite.pattern;
  }
  run->favourites = static_cast<int>(patterns.size());
  // Without a marked favourite the run succeeds here, before remembered tasks are compared with
  // the guide: none is deleted as moved.
  if (patterns.isEmpty()) return true;
  const auto programmes = guide.ProgrammesNotEndedBy(now.toSecsSinceEpoch(), error);
  if (!programmes) return false;
  const auto presets = guide.PresetsByChannelName(error);
  if (!presets) return false;
  const auto remembered = guide.AutomaticTasks(error);
  if (!remembered) return false;

  AutomaticInput input;
  input.boards = scheduling.Boards();
  input.now = now;
  input.remembered = *remembered;
  // Both lists grow together, so one index means one task in each; the plan relies on this to
  // leave moved tasks off the boards.
  for (const TaskRecord& task : scheduling.Tasks()) {
    input.tasks << UseOfTask(task, scheduling);
    input.taskKeys << task.TaskKey.trimmed();
  }
  // The outer optional tells a failed read, the inner one a missing first start, for which the
  // final write takes `now`.
  const auto firstStart = guide.FirstStart(error);
  if (!firstStart) return false;
  const QStringList channelList = scheduling.Channels();
  const QSet<QString> channels(channelList.cbegin(), channelList.cend());
  QHash<QString, bool> boardNeeded;
  // Keeps the answer per channel, as many candidates can share one.
  const auto needsBoard = [&](const QString& channel) {
    auto known = boardNeeded.constFind(channel);
    if (known == boardNeeded.cend()) {
      known = boardNeeded.insert(channel, !scheduling.IsNetworkPreset(channel));
    }
    return *known;
  };
  QSet<QString> keys;
  for (const GuideProgramme& programme : *programmes) {
    const std::optional<GuideTask> any = TaskOfProgramme(programme, *presets);
    // Done for every programme that yields a task, before favourites are matched. Otherwise a
    // remembered task whose favourite was removed would look dropped from the guide and be
    // deleted.
    if (any) {
      input.guideKeys.insert(TaskKeyOf(*any));
      // The cover leaves out the extra minutes, which the remembered times include. A task from
      // 19:55 in a guide that begins at 20:00 is thus not fully covered and is not taken for
      // moved.
      const auto [start, end] = scheduling.RecordingSpan(*any, false);
      auto cover = input.guideCover.find(any->channel);
      if (cover == input.guideCover.end()) {
        input.guideCover.insert(any->channel, {start, end});
      } else {
        // One span per channel, from earliest start to latest end: 20:00-21:00 and 22:00-23:00
        // give 20:00-23:00, the gap included.
        cover->first = std::min(cover->first, start);
        cover->second = std::max(cover->second, end);
      }
    }
    // The first matching pattern in list order gets the programme, so one that fits two favourites
    // is counted for one.
    const auto pattern = std::find_if(patterns.cbegin(), patterns.cend(), [&](const auto& p) {
      return FavouriteMatches(p, programme.title);
    });
    if (pattern == patterns.cend()) continue;
    const std::optional<GuideTask> task = TaskOfProgramme(programme, *presets);
    // Two guide channels named after one preset (an SD and an HD twin) carry one programme.
    if (!task || keys.contains(TaskKeyOf(*task))) continue;
    keys.insert(TaskKeyOf(*task));
    AutomaticCandidate candidate;
    candidate.programme = *task;
    candidate.favourite = *pattern;
    candidate.taskKey = TaskKeyOf(*task);
    if (!channels.contains(task->channel)) {
      // Refused before the plan: it would take a board that it never uses.
      run->refused << std::pair{AutomaticChoice{candidate, AutomaticDecision::Schedule, {}},
                                QString(kChannelNotFoundMessage)};
      continue;
    }
    // The extra minutes are part of the span that is tested for collisions and later remembered.
    const auto [start, end] = scheduling.RecordingSpan(*task, kAutomaticWithAdditionalTime);
    candidate.recording = {task->title, task->channel, start, end, needsBoard(task->channel)};
    input.candidates << candidate;
  }

  AutomaticPlan plan = PlanAutomaticRecordings(input);
  // The plan names moved tasks by key alone; the report needs their title and start. Without
  // `schedule` the list tells what would be deleted.
  for (const AutomaticTask& task : *remembered) {
    if (plan.moved.contains(task.taskKey)) run->moved << task;
  }
  // The tasks of programmes the guide moved go before new ones take their boards.
  if (schedule) {
    for (const QString& key : plan.moved) scheduling.DeleteTask(key);
  }
  QList<AutomaticTask> made;
  // A candidate the scheduling refuses leaves its board and its episode to the others: the plan
  // is made again without it. The plan decides in order of start, so what was made before it
  // keeps its decision.
  QSet<QString> tried;
  // With one board, A 20:00-21:00 puts B 20:30-21:30 in conflict; if A is refused, the second plan
  // can schedule B. Each new plan follows the removal of a candidate, so the loop ends.
  for (bool replan = true; replan;) {
    replan = false;
    for (const AutomaticChoice& choice : plan.choices) {
      if (choice.decision != AutomaticDecision::Schedule) continue;
      // What this loop made is not added to input.tasks, so a new plan shows it as Schedule again;
      // without this check it would be recorded twice.
      if (tried.contains(choice.candidate.taskKey)) continue;
      tried.insert(choice.candidate.taskKey);
      if (!schedule) {
        run->scheduled << choice;
        continue;
      }
      RecordChoices record;
      record.withAdditionalTime = kAutomaticWithAdditionalTime;
      record.favourite = true;
      const RecordResult result = scheduling.RecordOnce(choice.candidate.programme, record, now);
      if (result.outcome != RecordResult::Outcome::Scheduled) {
        run->refused << std::pair{choice, result.outcome == RecordResult::Outcome::Kept
                                              ? QStringLiteral("its recording file exists already")
                                              : result.message.simplified()};
        input.candidates.removeIf([&](const AutomaticCandidate& candidate) {
          return candidate.taskKey == choice.candidate.taskKey;
        });
        replan = true;
        // `choice` refers into plan.choices, so the plan is replaced only after this loop is left.
        break;
      }
      run->scheduled << choice;
      const GuideTask& programme = choice.candidate.programme;
      // Title, sub-title and episode are kept so that a later plan still knows the episode once
      // the guide has dropped the programme.
      made << AutomaticTask{choice.candidate.taskKey,
                            choice.candidate.favourite,
                            programme.title,
                            programme.subTitle,
                            programme.episode,
                            Seconds(choice.candidate.recording.start),
                            Seconds(choice.candidate.recording.end),
                            false};
    }
    if (replan) plan = PlanAutomaticRecordings(input);
  }
  // Read from the last plan only, so a conflict that a refusal resolved is not reported.
  for (const AutomaticChoice& choice : plan.choices) {
    if (choice.decision == AutomaticDecision::Conflict) {
      run->conflicts << choice;
    } else if (choice.decision != AutomaticDecision::Schedule) {
      run->skipped << choice;
    }
  }
  // A run that only tells stops before the write, which is why a guide open for reading is enough.
  if (!schedule) return true;
  // What the guide no longer holds cannot come back; its memory goes.
  return guide.UpdateAutomaticTasks(
      made, plan.newlyDeleted, firstStart->value_or(now.toSecsSinceEpoch()), error, plan.moved);
}

QString ConflictText(const AutomaticChoice& conflict) {
  QStringList with;
  for (const BoardUse& use : conflict.collidesWith) with << Described(use);
  return Described(conflict.candidate.programme) + QStringLiteral(" collides with ") +
         with.join(QStringLiteral(" and "));
}

QString AutomaticReport(const AutomaticRun& run) {
  if (run.favourites == 0) return {};
  // Counts the distinct patterns that got a recording, not all marked favourites: three recordings
  // from two patterns read "3 recordings scheduled for 2 favourites".
  QSet<QString> favourites;
  for (const AutomaticChoice& choice : run.scheduled) favourites.insert(choice.candidate.favourite);
  QString line =
      QStringLiteral("%1 %2 scheduled for %3 %4")
          .arg(run.scheduled.size())
          .arg(run.scheduled.size() == 1 ? QStringLiteral("recording")
                                         : QStringLiteral("recordings"))
          .arg(favourites.size())
          .arg(favourites.size() == 1 ? QStringLiteral("favourite") : QStringLiteral("favourites"));
  if (!run.conflicts.isEmpty()) {
    QStringList conflicts;
    for (const AutomaticChoice& choice : run.conflicts.mid(0, kConflictsListed)) {
      conflicts << ConflictText(choice);
    }
    // Twelve conflicts give ten descriptions and "and 2 more".
    if (run.conflicts.size() > kConflictsListed) {
      conflicts << QStringLiteral("and %1 more").arg(run.conflicts.size() - kConflictsListed);
    }
    line += QStringLiteral("; %1 in conflict: %2")
                .arg(run.conflicts.size())
                .arg(conflicts.join(QStringLiteral("; ")));
  }
  QString report = line + u'\n';
  // One slot for each AutomaticDecision, indexed by its value; a seventh decision needs a larger
  // array.
  int counts[6] = {};
  for (const AutomaticChoice& choice : run.skipped) ++counts[static_cast<int>(choice.decision)];
  QStringList skipped;
  const auto add = [&](AutomaticDecision decision, const char* what) {
    if (const int n = counts[static_cast<int>(decision)]; n > 0) {
      skipped << QStringLiteral("%1 %2").arg(n).arg(QString::fromLatin1(what));
    }
  };
  add(AutomaticDecision::AlreadyScheduled, "already scheduled");
  add(AutomaticDecision::Passed, "started already");
  add(AutomaticDecision::DeletedByUser, "deleted by the user");
  add(AutomaticDecision::SameEpisode, "the same episode as another recording");
  if (!skipped.isEmpty()) report += QStringLiteral("Skipped: ") + skipped.join(u", ") + u'\n';
  if (!run.moved.isEmpty()) {
    QStringList moved;
    for (const AutomaticTask& task : run.moved) {
      // Remembered starts are epoch seconds and need the local zone here, unlike the wall-clock
      // starts of candidates.
      moved << QStringLiteral("\"%1\" (%2, %3)")
                   .arg(task.title, task.taskKey.section(u'~', 1),
                        When(QDateTime::fromSecsSinceEpoch(task.start).toLocalTime()));
    }
    report += QStringLiteral("Deleted, as the guide moved or dropped the programme: %1\n")
                  .arg(moved.join(QStringLiteral(", ")));
  }
  // One line per reason: a channel without a preset would otherwise fill the log.
  QStringList reasons;
  // The hash has no order of its own; `reasons` keeps the order in which they first came up. Three
  // programmes with one reason give the first one's description, "and 2 more" and the reason.
  QHash<QString, QStringList> refusedFor;
  for (const auto& [choice, reason] : run.refused) {
    if (!refusedFor.contains(reason)) reasons << reason;
    refusedFor[reason] << Described(choice.candidate.programme);
  }
  for (const QString& reason : reasons) {
    const QStringList& programmes = refusedFor[reason];
    report +=
        QStringLiteral("Not scheduled: %1%2: %3\n")
            .arg(programmes.first(),
                 programmes.size() > 1 ? QStringLiteral(" and %1 more").arg(programmes.size() - 1)
                                       : QString(),
                 reason);
  }
  return report;
}

}  // namespace orvex::cffav
