/*
 * Builds the channels and their programmes from the guide database and answers questions about
 * times and days. Load gathers the programmes under their channels, and the constructor sorts each
 * channel by start, an order the binary searches in OverlappingRange and NowAndNext depend on. A
 * ProgrammeRef is a pair of positions, so it fits only the schedule it was made from. A programme
 * lasts from its start up to, but not including, EndOf.
 */
#include "guide_schedule.h"

#include <QDateTime>
#include <QHash>
#include <algorithm>

#include "guide_database.h"

namespace orvex::guide {

GuideSchedule::GuideSchedule(QList<ScheduleChannel> channels) : channels_(std::move(channels)) {
  for (ScheduleChannel& channel : channels_) {
    std::stable_sort(channel.programmes.begin(), channel.programmes.end(),
                     [](const auto& a, const auto& b) { return a.start < b.start; });
  }
}

// The presets open the channels first; then each programme goes to the channel of its name, and a
// name without a preset opens a channel of its own, so no programme is lost. Channels without
// programmes stay in the list. If either read fails, nothing is returned.
std::optional<GuideSchedule> GuideSchedule::Load(cffav::GuideDatabase& database, QString* error,
                                                 std::optional<std::pair<qint64, qint64>> span) {
  const auto channels = database.Channels(error);
  if (!channels) return std::nullopt;
  // Every programme the guide holds: the past of today and the days before belong to the grid.
  auto programmes = span ? database.ProgrammesNotEndedBy(span->first, span->second, error)
                         : database.ProgrammesNotEndedBy(0, error);
  if (!programmes) return std::nullopt;

  QList<ScheduleChannel> shown;
  // Holds positions in `shown`, which are right only until the sort at the end; that sort must
  // come after the last programme is placed.
  QHash<QString, int> byName;
  for (const cffav::ChannelPreset& entry : *channels) {
    // The first name, or the id for a channel without names. Programmes are matched by this text.
    const QString guideName = entry.channel.names.value(0, entry.channel.id);
    // When several presets lead to the same guide name, the first one decides the shown name.
    if (byName.contains(guideName)) continue;
    byName.insert(guideName, int(shown.size()));
    shown.append({guideName, entry.preset.isEmpty() ? guideName : entry.preset, {}});
  }
  for (GuideProgramme& programme : *programmes) {
    auto found = byName.constFind(programme.channel);
    if (found == byName.constEnd()) {
      // The size is read before the append, so it is the position the new channel is about to get.
      found = byName.insert(programme.channel, int(shown.size()));
      shown.append({programme.channel, programme.channel, {}});
    }
    shown[*found].programmes.append(std::move(programme));
  }
  // By the names the user knows them by, not by the guide's ids.
  std::stable_sort(shown.begin(), shown.end(), [](const auto& a, const auto& b) {
    return a.shownName.compare(b.shownName, Qt::CaseInsensitive) < 0;
  });
  return GuideSchedule(std::move(shown));
}

bool GuideSchedule::Contains(ProgrammeRef ref) const {
  return ref.channel >= 0 && ref.channel < channels_.size() && ref.index >= 0 &&
         ref.index < channels_[ref.channel].programmes.size();
}

// A channel whose shown name equals its guide name is left out, so a missing key means that the
// guide's own name is in use.
QHash<QString, QString> GuideSchedule::PresetsByChannelName() const {
  QHash<QString, QString> presets;
  for (const ScheduleChannel& channel : channels_) {
    if (channel.shownName != channel.guideName) presets.insert(channel.guideName, channel.shownName);
  }
  return presets;
}

// Also true without any channels, as all_of holds for an empty range.
bool GuideSchedule::IsEmpty() const {
  return std::all_of(channels_.begin(), channels_.end(),
                     [](const ScheduleChannel& c) { return c.programmes.isEmpty(); });
}

std::optional<std::pair<QDate, QDate>> GuideSchedule::Days() const {
  std::optional<qint64> first;
  std::optional<qint64> last;
  for (const ScheduleChannel& channel : channels_) {
    if (channel.programmes.isEmpty()) continue;
    const qint64 start = channel.programmes.front().start;
    qint64 end = 0;
    // The first programme has the earliest start, but a long one may end after those that begin
    // later, so all the ends are compared.
    for (const GuideProgramme& programme : channel.programmes) end = std::max(end, EndOf(programme));
    if (!first || start < *first) first = start;
    // The end is the first moment after the programme: a stop at midnight leaves that day out.
    if (!last || end - 1 > *last) last = end - 1;
  }
  if (!first) return std::nullopt;
  return std::pair{QDateTime::fromSecsSinceEpoch(*first).toLocalTime().date(),
                   QDateTime::fromSecsSinceEpoch(*last).toLocalTime().date()};
}

// A stop at or before the start is treated like a missing one, and kOpenEndSeconds serves as the
// length.
qint64 EndOf(const GuideProgramme& programme) {
  if (programme.stop && *programme.stop > programme.start) return *programme.stop;
  return programme.start + kOpenEndSeconds;
}

// Returns positions [first, last). For programmes 10-20, 20-30 and 30-40 with from = 20 and to =
// 30, the first is skipped because it ends at 20, the third because it starts at 30, and the
// result is {1, 2}. The second search begins at `first`, so without an overlap both are equal.
std::pair<qsizetype, qsizetype> OverlappingRange(std::span<const GuideProgramme> programmes,
                                                 qint64 from, qint64 to) {
  // Programmes of one channel do not overlap, so the ends ascend with the starts; a guide that
  // overlaps all the same loses at most the drawing of the overlapped one's tail.
  const auto first = std::partition_point(programmes.begin(), programmes.end(),
                                          [from](const auto& p) { return EndOf(p) <= from; });
  const auto last = std::partition_point(first, programmes.end(),
                                         [to](const auto& p) { return p.start < to; });
  return {first - programmes.begin(), last - programmes.begin()};
}

// The next midnight is looked up rather than reckoned as 86400 seconds on, because a day with a
// clock change is shorter or longer.
std::pair<qint64, qint64> LocalDaySpan(const QDate& day) {
  return {day.startOfDay().toSecsSinceEpoch(), day.addDays(1).startOfDay().toSecsSinceEpoch()};
}

QList<NowAndNextRow> NowAndNext(const GuideSchedule& schedule, qint64 now) {
  QList<NowAndNextRow> rows;
  const QList<ScheduleChannel>& channels = schedule.channels();
  rows.reserve(channels.size());
  for (int c = 0; c < channels.size(); ++c) {
    const QList<GuideProgramme>& programmes = channels[c].programmes;
    NowAndNextRow row{c, std::nullopt, std::nullopt};
    const auto [first, last] = OverlappingRange(programmes, now, now + 1);
    if (first < last) row.now = ProgrammeRef{c, int(first)};
    // Searched for separately from the running programme, so a channel in a gap still gets its
    // next one. A programme that starts exactly at `now` is running, not next.
    const auto next = std::partition_point(programmes.begin(), programmes.end(),
                                           [now](const auto& p) { return p.start <= now; });
    if (next != programmes.end()) row.next = ProgrammeRef{c, int(next - programmes.begin())};
    rows.append(row);
  }
  return rows;
}

// Overlap decides, not the start, so a programme that crosses midnight is listed on both days.
QList<ProgrammeRef> ChannelDay(const GuideSchedule& schedule, int channel, const QDate& day) {
  QList<ProgrammeRef> refs;
  if (channel < 0 || channel >= schedule.channels().size()) return refs;
  const auto [from, to] = LocalDaySpan(day);
  const auto [first, last] = OverlappingRange(schedule.channels()[channel].programmes, from, to);
  for (qsizetype i = first; i < last; ++i) refs.append({channel, int(i)});
  return refs;
}

}  // namespace orvex::guide
