#pragma once

#include <QDate>
#include <QList>
#include <QString>
#include <array>
#include <optional>

#include "platform/dialogs.h"
#include "rules/scheduling/job_request.h"

namespace orvex {

enum class RepeatKind { Once, Daily, Weekly, Monthly };

struct RepeatRule {
  RepeatKind kind = RepeatKind::Once;
  // The ticked weekday boxes, Monday first; only a daily series looks at them.
  std::array<bool, 7> weekdays{};
  // Occurrences examined (edRecurringNumber); a series of once has one whatever it says.
  int count = 1;
};

// The date `steps` days, weeks or calendar months after the start; once stays on the start.
// Each month step counts from the start, landing on the last day of a month that lacks the
// start's day: from 31.01 the series is 31.01, 28.02, 31.03, 30.04.
QDate OccurrenceDate(const QDate& start, RepeatKind kind, long long steps);

// The last date the preview shows for `count` occurrences: the date of the last one.
QDate LastPreviewDate(const QDate& start, RepeatKind kind, int count);

// The dates that get a job, in order: a daily series skips the days whose weekday box is not
// ticked, and those days still count toward the number.
QList<QDate> SeriesDates(const QDate& start, const RepeatRule& rule);

// The start date of a series from the fields edDay, edMonth and edYear (two-digit year of
// 2000-2099); nothing when a field is empty, zero or no number, or the date does not exist.
std::optional<QDate> SeriesStartDate(const QString& dayText, const QString& monthText,
                                     const QString& yearText);

// The texts of the first and last date labels.
struct RepeatPreview {
  QString firstDay;
  QString firstMonth;
  QString firstYear;
  QString lastDay;
  QString lastMonth;
  QString lastYear;
};

// Nothing when the labels are to keep their texts. The first date shows the fields as typed,
// the last date two digits each; for a daily series it is the last day examined, recorded or
// not.
std::optional<RepeatPreview> PreviewRepeatDates(const QString& dayText, const QString& monthText,
                                                const QString& yearText, RepeatKind kind,
                                                const QString& countText);

// Asked before every series, whatever its number; No is the default.
platform::MessageBoxRequest SeriesQuestion();

// What a task made in the main window takes from its fields.
struct MainTaskFields {
  QString profileText;  // cbProfile
  int profileIndex = 0;
  int sourceIndex = 0;  // cbSource
  QString channelText;  // cbChannel
  int channelIndex = -1;
  QString fileName;   // edFilename, not cleaned
  QString hour;       // edHour
  QString minute;     // edMin
  QString duration;   // edDuration, seconds
  QString addBefore;  // edAddBefore, minutes
  QString addAfter;   // edAddAfter, minutes
};

// The request of one occurrence on the given date.
JobRequest JobRequestForOccurrence(const MainTaskFields& fields, const QDate& date,
                                   bool withAdditionalTime);

}  // namespace orvex
