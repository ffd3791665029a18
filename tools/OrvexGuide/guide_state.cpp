#include "guide_state.h"

#include <QDateTime>
#include <algorithm>
#include <optional>

namespace orvex::guide {

namespace {

quint64 Packed(ProgrammeRef ref) { return (quint64(quint32(ref.channel)) << 32) | quint32(ref.index); }

// The programme start and channel of a TaskKey: the stamp yyMMdd_HHmmss in local time, "~",
// the channel.
std::optional<std::pair<qint64, QString>> KeyParts(const QString& key) {
  const qsizetype tilde = key.indexOf(QLatin1Char('~'));
  if (tilde != 13 || key[6] != QLatin1Char('_')) return std::nullopt;
  const auto number = [&key](int from) { return key.mid(from, 2).toInt(); };
  const QDate date(2000 + number(0), number(2), number(4));
  const QTime time(number(7), number(9), number(11));
  if (!date.isValid() || !time.isValid()) return std::nullopt;
  return std::pair{QDateTime(date, time).toSecsSinceEpoch(), key.mid(tilde + 1).trimmed()};
}

}  // namespace

void GuideState::SetScheduledKeys(const QSet<QString>& keys) {
  scheduled_.clear();
  const QList<ScheduleChannel>& channels = schedule.channels();
  for (const QString& key : keys) {
    const auto parts = KeyParts(key);
    if (!parts) continue;
    const auto [start, name] = *parts;
    for (int c = 0; c < channels.size(); ++c) {
      if (channels[c].shownName.trimmed() != name) continue;
      // The key holds the start to the minute.
      const QList<GuideProgramme>& programmes = channels[c].programmes;
      auto found = std::partition_point(programmes.begin(), programmes.end(),
                                        [start](const auto& p) { return p.start < start; });
      for (; found != programmes.end() && found->start < start + 60; ++found) {
        scheduled_.insert(Packed({c, int(found - programmes.begin())}));
      }
    }
  }
}

QStringList GuideState::Patterns() const {
  QStringList patterns;
  for (const cffav::Favourite& favourite : favourites) patterns << favourite.pattern;
  return patterns;
}

bool GuideState::IsScheduled(ProgrammeRef ref) const { return scheduled_.contains(Packed(ref)); }

}  // namespace orvex::guide
