/*
 * Turns a programme reference into the text of the details view and into a favourite pattern. Both
 * functions first ask the schedule whether it contains the reference, so one that does not fit
 * gives an empty result, not a bad lookup.
 */
#include "programme_details.h"

#include <QDateTime>

#include "programme_text.h"

namespace orvex::guide {

QList<std::pair<QString, QString>> ProgrammeDetails(const GuideState& state, ProgrammeRef ref) {
  QList<std::pair<QString, QString>> details;
  if (!state.schedule.Contains(ref)) return details;
  const GuideProgramme& programme = state.schedule.programme(ref);
  const ScheduleChannel& channel = state.schedule.channelOf(ref);
  // Every value passes through here, so a programme without a sub-title or episode yields no bare
  // caption.
  const auto add = [&details](const QString& caption, const QString& value) {
    if (!value.trimmed().isEmpty()) details.append({caption, value.trimmed()});
  };
  add(QStringLiteral("Title"), programme.title);
  add(QStringLiteral("Sub-title"), programme.subTitle);
  add(QStringLiteral("Episode"), programme.episode);
  // With the shown name "Das Erste" and the guide name "ARD" this reads "Das Erste (ARD)"; equal
  // names appear once.
  add(QStringLiteral("Channel"), channel.shownName == channel.guideName
                                     ? channel.shownName
                                     : channel.shownName + QStringLiteral(" (") +
                                           channel.guideName + QLatin1Char(')'));
  const QDate day = QDateTime::fromSecsSinceEpoch(programme.start).toLocalTime().date();
  add(QStringLiteral("Start"), DayText(day) + QLatin1Char(' ') + ClockText(programme.start));
  // A stop at or before the start counts as unknown, the same test as in SlotText. Only the clock
  // is given, so an end after midnight shows no day.
  add(QStringLiteral("Stop"), programme.stop && *programme.stop > programme.start
                                  ? ClockText(*programme.stop)
                                  : QStringLiteral("not known"));
  add(QStringLiteral("Category"), programme.category);
  add(QStringLiteral("Description"), programme.description);
  add(QStringLiteral("Task"), state.IsScheduled(ref) ? QStringLiteral("A task records it.")
                                                     : QStringLiteral("No task records it."));
  return details;
}

QString OfferedFavourite(const GuideState& state, ProgrammeRef ref) {
  return state.schedule.Contains(ref) ? state.schedule.programme(ref).title.trimmed() : QString();
}

}  // namespace orvex::guide
