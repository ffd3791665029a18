/*
 * Searches the coming programmes for a pattern and counts the matches of each favourite. Both
 * functions walk the schedule through ForEachComing, channel by channel, and test titles with the
 * same matcher, so a favourite counts what a title search for it would find, apart from
 * duplicates.
 */
#include "programme_search.h"

#include <QSet>
#include <limits>
#include <algorithm>

#include "favourite_match.h"

namespace orvex::guide {

namespace {

// Calls `visit` for every programme not ended by `now`.
template <typename Visit>
void ForEachComing(const GuideSchedule& schedule, qint64 now, Visit visit) {
  const QList<ScheduleChannel>& channels = schedule.channels();
  for (int c = 0; c < channels.size(); ++c) {
    const QList<GuideProgramme>& programmes = channels[c].programmes;
    // Only the start of the range is used; from there the loop runs to the end of the channel's
    // list.
    const auto first = OverlappingRange(programmes, now, std::numeric_limits<qint64>::max()).first;
    for (qsizetype i = first; i < programmes.size(); ++i) visit(ProgrammeRef{c, int(i)});
  }
}

}  // namespace

QList<ProgrammeRef> SearchProgrammes(const GuideSchedule& schedule, const SearchRequest& request,
                                     qint64 now) {
  QList<ProgrammeRef> found;
  const QString pattern = request.pattern.trimmed();
  if (pattern.isEmpty()) return found;
  // The title is tested against the pattern as typed, the description against the wrapped form:
  // "krimi" becomes "*krimi*" and so matches inside a longer text.
  const QString anywhere = QStringLiteral("*") + pattern + QStringLiteral("*");
  ForEachComing(schedule, now, [&](ProgrammeRef ref) {
    const GuideProgramme& programme = schedule.programme(ref);
    if (cffav::FavouriteMatches(pattern, programme.title) ||
        (request.inDescription && cffav::FavouriteMatches(anywhere, programme.description))) {
      found.append(ref);
    }
  });
  // The walk delivers channel after channel, so the hits still need ordering by time. Being
  // stable, the sort keeps hits with equal start and shown name in channel order.
  std::stable_sort(found.begin(), found.end(), [&](ProgrammeRef a, ProgrammeRef b) {
    const qint64 startA = schedule.programme(a).start;
    const qint64 startB = schedule.programme(b).start;
    if (startA != startB) return startA < startB;
    return schedule.channelOf(a).shownName < schedule.channelOf(b).shownName;
  });
  return found;
}

QList<qsizetype> ComingCounts(const GuideSchedule& schedule, const QStringList& favourites,
                              qint64 now) {
  QList<qsizetype> counts(favourites.size(), 0);
  // One set for each favourite, because a programme may match several and must count for each of
  // them.
  QList<QSet<QString>> seen(favourites.size());
  ForEachComing(schedule, now, [&](ProgrammeRef ref) {
    const GuideProgramme& programme = schedule.programme(ref);
    for (qsizetype f = 0; f < favourites.size(); ++f) {
      if (!cffav::FavouriteMatches(favourites[f], programme.title)) continue;
      // The separator character keeps neighbouring fields from running together into the same key.
      const QString key = QString::number(programme.start) + QChar(0x1F) +
                          schedule.channelOf(ref).shownName + QChar(0x1F) +
                          programme.title.trimmed();
      if (!seen[f].contains(key)) {
        seen[f].insert(key);
        ++counts[f];
      }
    }
  });
  return counts;
}

}  // namespace orvex::guide
