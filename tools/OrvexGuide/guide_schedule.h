#pragma once

#include <QDate>
#include <QHash>
#include <QList>
#include <QString>
#include <optional>
#include <span>

#include "guide_programme.h"

namespace orvex::cffav {
class GuideDatabase;
}

namespace orvex::guide {

using cffav::GuideProgramme;

// A channel as the guide shows it: the preset's name where one is mapped, else the guide's name.
struct ScheduleChannel {
  QString guideName;  // what its programmes carry
  QString shownName;
  QList<GuideProgramme> programmes;  // by start
};

// One programme of the schedule: its channel and its place there.
struct ProgrammeRef {
  int channel = -1;
  int index = -1;
  bool operator==(const ProgrammeRef&) const = default;
  bool IsValid() const { return channel >= 0 && index >= 0; }
};

// A programme without a stop is drawn and counted as this long.
inline constexpr qint64 kOpenEndSeconds = 30 * 60;

// The whole guide in memory, channel by channel: the views ask it, never the database.
class GuideSchedule {
 public:
  GuideSchedule() = default;
  explicit GuideSchedule(QList<ScheduleChannel> channels);

  // Every channel and every programme of the guide, the channels by their shown names; with a
  // span [from, to) only the programmes that touch it.
  static std::optional<GuideSchedule> Load(
      cffav::GuideDatabase& database, QString* error,
      std::optional<std::pair<qint64, qint64>> span = std::nullopt);

  const QList<ScheduleChannel>& channels() const { return channels_; }
  const GuideProgramme& programme(ProgrammeRef ref) const {
    return channels_[ref.channel].programmes[ref.index];
  }
  const ScheduleChannel& channelOf(ProgrammeRef ref) const { return channels_[ref.channel]; }
  bool Contains(ProgrammeRef ref) const;
  // The preset names by the guide's channel names, for the channels that have one.
  QHash<QString, QString> PresetsByChannelName() const;
  bool IsEmpty() const;

  // The first and the last local day that programmes touch; nothing for an empty guide.
  std::optional<std::pair<QDate, QDate>> Days() const;

 private:
  QList<ScheduleChannel> channels_;
};

// Where a programme ends for drawing and for "what runs now": its stop, or kOpenEndSeconds on.
qint64 EndOf(const GuideProgramme& programme);

// The programmes of a channel (sorted by start) that overlap [from, to): one binary search and
// a walk over the hits, so that drawing costs what is visible, not the whole guide.
std::pair<qsizetype, qsizetype> OverlappingRange(std::span<const GuideProgramme> programmes,
                                                 qint64 from, qint64 to);

// Seconds since the epoch of a local day's midnight and of the next one.
std::pair<qint64, qint64> LocalDaySpan(const QDate& day);

struct NowAndNextRow {
  int channel = -1;
  std::optional<ProgrammeRef> now;
  std::optional<ProgrammeRef> next;
};

// For every channel, what runs at `now` and what starts after it.
QList<NowAndNextRow> NowAndNext(const GuideSchedule& schedule, qint64 now);

// A channel's programmes that touch the local day, by start.
QList<ProgrammeRef> ChannelDay(const GuideSchedule& schedule, int channel, const QDate& day);

}  // namespace orvex::guide
