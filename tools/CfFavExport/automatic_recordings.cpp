/*
 * Decides for each candidate whether it is recorded, from AutomaticInput alone.
 * PlanAutomaticRecordings first sorts the remembered tasks into moved ones, deleted ones and those
 * that hold their episode, then lists the recordings that take a board, then walks the candidates
 * by start. Each accepted candidate adds its episode, and its board use if it needs one, to what
 * later candidates are checked against, so the order of these steps decides the outcome. Collide
 * and MostAtOnce answer whether a board is left.
 */
#include "automatic_recordings.h"

#include <QSet>
#include <algorithm>

namespace orvex::cffav {

namespace {

// The local date and time carried as UTC, as the info files hold them.
QDateTime WallClock(const QDateTime& local) {
  return QDateTime(local.date(), local.time(), Qt::UTC);
}

// The names an episode goes by: its number within the title, and its title with its
// sub-title. Either names it alone.
QStringList EpisodeNames(const QString& title, const QString& subTitle, const QString& episode) {
  // The separator keeps title and number apart: "show1" with "2" differs from "show" with "12".
  // The "#" and "=" in front keep number 5 from matching a sub-title "5". With neither number nor
  // sub-title there is no name, so such a programme is not taken for a repeat.
  const QString series = title.trimmed().toCaseFolded() + QChar(0x1F);
  QStringList names;
  if (!episode.trimmed().isEmpty()) {
    names << QStringLiteral("#") + series + episode.simplified().toCaseFolded();
  }
  if (!subTitle.trimmed().isEmpty()) {
    names << QStringLiteral("=") + series + subTitle.simplified().toCaseFolded();
  }
  return names;
}

// The most recordings that run at once, beside `use`, among the ones that collide with it.
// The count is highest at one of their starts or at its own.
int MostAtOnce(const BoardUse& use, const QList<const BoardUse*>& colliding) {
  // Recordings that collide with `use` need not run together. For 20:00-22:00 beside 19:50-20:30
  // and 21:00-22:30 the count is one at 20:00 and one at 21:00, so the result is 1 and two boards
  // are enough.
  int most = 0;
  const auto countAt = [&](const QDateTime& moment) {
    return static_cast<int>(std::count_if(colliding.cbegin(), colliding.cend(), [&](const auto* u) {
      return u->start <= moment && moment <= u->end;
    }));
  };
  most = countAt(use.start);
  for (const BoardUse* other : colliding) {
    // Earlier starts are already in the count at use.start, and later ones lie outside `use`.
    if (other->start >= use.start && other->start <= use.end) {
      most = std::max(most, countAt(other->start));
    }
  }
  return most;
}

}  // namespace

bool Collide(const BoardUse& a, const BoardUse& b) { return a.start <= b.end && b.start <= a.end; }

AutomaticPlan PlanAutomaticRecordings(const AutomaticInput& input) {
  AutomaticPlan plan;
  const QDateTime now = WallClock(input.now);

  QSet<QString> deleted;
  QSet<QString> recordedEpisodes;
  QSet<QString> existing(input.taskKeys.cbegin(), input.taskKeys.cend());
  for (const AutomaticTask& task : input.remembered) {
    const bool exists = existing.contains(task.taskKey);
    const QDateTime start = WallClock(QDateTime::fromSecsSinceEpoch(task.start).toLocalTime());
    const QDateTime stop = WallClock(QDateTime::fromSecsSinceEpoch(task.stop).toLocalTime());
    const bool started = start <= now;
    const auto cover = input.guideCover.constFind(task.taskKey.section(u'~', 1));
    // A missing key proves a move only where the guide covers the task's whole time. With cover
    // 18:00-23:00, a task 20:00-21:00 without its programme has moved, but one 22:50-23:10 is left
    // alone, since the guide may just end there.
    if (exists && !started && !task.deletedByUser && !input.guideKeys.contains(task.taskKey) &&
        cover != input.guideCover.cend() && cover->first <= start && stop <= cover->second) {
      // Skipping the rest keeps its episode unclaimed, so the programme can be recorded at its new
      // time.
      plan.moved << task.taskKey;
      existing.remove(task.taskKey);
      continue;
    }
    // A task gone before its start was deleted by the user; one gone after its start counts as
    // having run and keeps its episode. Only keys not yet marked go to newlyDeleted.
    if (task.deletedByUser || (!exists && !started)) {
      deleted.insert(task.taskKey);
      if (!task.deletedByUser) plan.newlyDeleted << task.taskKey;
      continue;
    }
    // A task that exists or has run has this episode.
    for (const QString& name : EpisodeNames(task.title, task.subTitle, task.episode)) {
      recordedEpisodes.insert(name);
    }
  }

  QList<AutomaticCandidate> candidates = input.candidates;
  // Stable, so candidates with the same start keep the order they came in.
  std::stable_sort(candidates.begin(), candidates.end(), [](const auto& a, const auto& b) {
    return a.recording.start < b.recording.start;
  });
  // A task that exists has its episode, wherever it stands among the candidates.
  for (const AutomaticCandidate& candidate : candidates) {
    // Done before any decision, so an early repeat yields to a later airing that already has its
    // task.
    if (!existing.contains(candidate.taskKey)) continue;
    for (const QString& name : EpisodeNames(candidate.programme.title, candidate.programme.subTitle,
                                            candidate.programme.episode)) {
      recordedEpisodes.insert(name);
    }
  }
  QList<BoardUse> busy;
  for (qsizetype i = 0; i < input.tasks.size(); ++i) {
    if (input.tasks[i].needsBoard && !plan.moved.contains(input.taskKeys.value(i))) {
      busy << input.tasks[i];
    }
  }
  for (const AutomaticCandidate& candidate : candidates) {
    AutomaticChoice choice;
    choice.candidate = candidate;
    const QStringList episodes = EpisodeNames(
        candidate.programme.title, candidate.programme.subTitle, candidate.programme.episode);
    const bool sameEpisode = std::any_of(episodes.cbegin(), episodes.cend(), [&](const auto& name) {
      return recordedEpisodes.contains(name);
    });
    // Asked first because an existing task is itself in `busy` and holds its own episode; later
    // rules would set it against itself.
    if (existing.contains(candidate.taskKey)) {
      choice.decision = AutomaticDecision::AlreadyScheduled;
    } else if (candidate.recording.start < now) {
      choice.decision = AutomaticDecision::Passed;
    } else if (deleted.contains(candidate.taskKey)) {
      choice.decision = AutomaticDecision::DeletedByUser;
    } else if (sameEpisode) {
      choice.decision = AutomaticDecision::SameEpisode;
    } else if (candidate.recording.needsBoard) {
      QList<const BoardUse*> colliding;
      // The pointers into `busy` hold because it grows only after the decision.
      for (const BoardUse& use : busy) {
        if (Collide(use, candidate.recording)) colliding << &use;
      }
      // The one added is the candidate itself: with two boards, one other at once gives 2 and
      // passes, two others give 3 and conflict.
      if (MostAtOnce(candidate.recording, colliding) + 1 > input.boards) {
        choice.decision = AutomaticDecision::Conflict;
        for (const BoardUse* use : colliding) choice.collidesWith << *use;
      }
    }
    // A candidate in conflict takes neither board nor episode, so a later repeat can still record
    // it.
    if (choice.decision == AutomaticDecision::Schedule) {
      if (candidate.recording.needsBoard) busy << candidate.recording;
    }
    if (choice.decision == AutomaticDecision::Schedule) {
      for (const QString& name : episodes) recordedEpisodes.insert(name);
    }
    plan.choices << choice;
  }
  return plan;
}

}  // namespace orvex::cffav
