/*
 * Builds the rows of the favourites list from export records and the task table, then marks how
 * the recordings follow each other. BuildFavRows joins each listed favourite to its tasks by key,
 * adds a row for each task of another origin and one divider, and sorts them all by their date and
 * time texts. MarkTaskOverlaps needs rows already in that order, because it compares each
 * recording with the end of the one before it. An empty start column is what tells it that a row
 * has no recording.
 */
#include "rules/guide/fav_rows.h"

#include <QHash>
#include <algorithm>

#include "core/numbers.h"
#include "rules/guide/export_file.h"
#include "rules/guide/fav_entry.h"
#include "rules/recording/catalogue.h"
#include "rules/scheduling/day_name.h"

namespace orvex {

// The entries stand in the order of FavColumn, so a new column needs its header at the same index.
const std::array<FavColumnHeader, kFavColumnCount> kFavColumns{{
    {"Program", 3500, false},
    {"Channel", 1500, false},
    {"Day", 550, false},
    {"Date", 1000, true},
    {"Time", 850, true},
    {"Duration", 800, true},
    {"Type", 800, false},
    {"Profile", 1000, false},
    {"Start", 600, true},
    {"End", 600, true},
    {"Board", 600, false},
    {"Job", 5000, false},
}};

namespace {

// The empty result for other sources makes a favourite's row keep the guide's channel text.
QString SourceChannelText(int sourceIndex) {
  if (sourceIndex == 1 || sourceIndex == 2) return SourceNames().at(sourceIndex);
  return {};
}

// Leaves Type alone: the callers set it, as it differs between favourites and manual rows.
void TakeTask(FavRow& row, const TaskRecord& task, const QString& jobPath) {
  row.texts[kColProfile] = task.ProfileName.trimmed();
  row.texts[kColStart] = task.StartTime.trimmed();
  row.texts[kColEnd] = task.EndTime.trimmed();
  row.texts[kColBoard] = QString::number(task.BoardIndex);
  row.texts[kColJob] = jobPath;
}

FavRow ManualRow(const TaskRecord& task, const ChannelCatalogue* channels, const QString& jobPath,
                 int language) {
  FavRow row;
  row.texts[kColProgram] = task.ProgName.trimmed();
  if (task.SourceIndex == 0) {
    // Without a catalogue, or with an index outside its slots, the channel column stays empty.
    if (channels != nullptr && task.ChannelIndex >= 0 &&
        task.ChannelIndex < ChannelCatalogue::kSlots) {
      row.texts[kColChannel] = channels->ChannelNames[task.ChannelIndex].trimmed();
    }
  } else {
    row.texts[kColChannel] = SourceChannelText(task.SourceIndex);
  }
  const QString year = task.ProgYear.trimmed();
  const QString month = task.ProgMonth.trimmed();
  const QString day = task.ProgDay.trimmed();
  row.texts[kColDay] =
      DayName(QDate(IntegerValue(year), IntegerValue(month), IntegerValue(day)), language);
  // The parts are joined as stored, so the text sort and the fixed positions read in
  // MarkTaskOverlaps rely on two-digit months and days.
  row.texts[kColDate] = year + QLatin1Char('-') + month + QLatin1Char('-') + day;
  row.texts[kColTime] =
      task.ProgHour.trimmed() + QLatin1Char(':') + task.ProgMinute.trimmed() + QLatin1String(":00");
  // Part minutes are cut off: 5430 seconds give "90 min".
  row.texts[kColDuration] =
      QString::number(static_cast<long long>(NumberValue(task.ProgSecs) / 60)) +
      QLatin1String(" min");
  row.texts[kColType] = kTypeManual;
  TakeTask(row, task, jobPath);
  return row;
}

// Empty for a task without a job name: the task folder alone names no job, and deleting the
// row must reach no file.
QString JobPathOf(const QString& taskFolder, const TaskRecord& task) {
  const QString name = task.JobName.trimmed();
  return name.isEmpty() ? QString() : taskFolder + name;
}

// Type, Start and Job stay empty, so the print-out and MarkTaskOverlaps pass over this row. Only
// its date and time put it in place.
FavRow DividerRow(const QDateTime& now, int language) {
  FavRow row;
  row.texts[kColProgram] = kDividerText;
  row.texts[kColDay] = DayName(now.date(), language);
  row.texts[kColDate] = now.date().toString(QStringLiteral("yyyy-MM-dd"));
  row.texts[kColTime] = now.time().toString(QStringLiteral("HH:mm:ss"));
  return row;
}

// "HH:MM" with optional seconds, as the time columns hold it.
std::optional<QTime> TimeOf(const QString& text) {
  const std::optional<int> hour = DigitsValue(text.left(2));
  const std::optional<int> minute = DigitsValue(text.mid(3, 2));
  // The length check rejects a text such as "20:1", where mid delivers a single digit of the
  // minute.
  if (!hour || !minute || text.size() < 5) return std::nullopt;
  int second = 0;
  // Unreadable seconds count as 0, whereas an hour such as 25 makes the whole time invalid.
  if (text.size() >= 8) second = DigitsValue(text.mid(6, 2)).value_or(0);
  const QTime time(*hour, *minute, second);
  if (!time.isValid()) return std::nullopt;
  return time;
}

}  // namespace

FavList BuildFavRows(const FavListInput& input) {
  FavList list;
  const QDate today = input.now.date();
  // Zero without a table and never more than its slots, so the loops below can index the records
  // without further checks.
  const int taskCount =
      input.tasks == nullptr ? 0 : std::clamp(input.taskCount, 0, TaskTable::kSlots);
  // Calling an empty std::function throws, so with no callback set every file counts as missing.
  const auto exists = [&](const QString& path) {
    return input.fileExists && input.fileExists(path);
  };

  if (input.exportFile) {
    // The slots of each task key, in slot order: the favourites look their key up instead of
    // walking the table once each.
    QHash<QString, QList<int>> slotsOfKey;
    slotsOfKey.reserve(taskCount);
    for (int slot = 0; slot < taskCount; ++slot) {
      slotsOfKey[input.tasks->records[slot].TaskKey.trimmed()] << slot;
    }
    const QList<int> noSlots;
    const QList<ExportRecord> records = ReadExportRecords(*input.exportFile);
    list.rows.reserve(records.size() + taskCount + 1);
    for (const ExportRecord& record : records) {
      const FavEntry entry = MakeFavEntry(record, input.language);
      const std::optional<FavStartTime> start = FavStart(entry);
      // The key is made from the start, so a favourite whose start cannot be read is dropped too.
      if (!start || !IsListedFavourite(start->date, today)) continue;
      const QString key = FavKey(*start, FavChannelText(entry));

      FavRow row;
      row.texts[kColProgram] = entry.Title.Trimmed();
      row.texts[kColChannel] = FavChannelText(entry);
      row.texts[kColDay] = entry.Day.Trimmed();
      row.texts[kColDate] = entry.Date.Trimmed();
      row.texts[kColTime] = entry.Time.Trimmed();
      row.texts[kColDuration] = entry.Duration.Trimmed();
      // When several tasks record the favourite, the last one read wins.
      for (const int slot : slotsOfKey.value(key, noSlots)) {
        const TaskRecord& task = input.tasks->records[slot];
        const QString jobPath = JobPathOf(input.taskFolder, task);
        // A missing file leaves the row as it was. If slots 3 and 7 match and only the file of 3
        // exists, the row keeps the texts of 3.
        if (!exists(jobPath)) continue;
        row.texts[kColType] = kTypeEpg;
        TakeTask(row, task, jobPath);
        const QString source = SourceChannelText(task.SourceIndex);
        // Set in both cases, because an earlier slot may have put a source name here that does not
        // fit this task.
        row.texts[kColChannel] = source.isEmpty() ? FavChannelText(entry) : source;
      }
      // Type is filled only by a task whose file exists, so it tells whether the favourite is
      // scheduled.
      const bool scheduled = !row.texts[kColType].isEmpty();
      list.mvpFiles << MvpFileRequest{row.texts[kColProgram], row.texts[kColDate],
                                      scheduled ? row.texts[kColStart] : row.texts[kColTime],
                                      scheduled ? QString(kTypeEpg) : QString()};
      // Moved last, since the request above still reads the row's texts.
      list.rows << std::move(row);
    }
  }

  for (int slot = 0; slot < taskCount; ++slot) {
    const TaskRecord& task = input.tasks->records[slot];
    // Tasks of this origin show only through the favourite's row that matches their key. The
    // others get a row even when their job file is missing.
    if (task.Origin == kOriginFavourites) continue;
    list.rows << ManualRow(task, input.channels, JobPathOf(input.taskFolder, task), input.language);
    list.mvpFiles << MvpFileRequest{task.ProgName.trimmed(), task.StartDate.trimmed(),
                                    task.StartTime.trimmed(), QString(kTypeManual)};
  }

  list.rows << DividerRow(input.now, input.language);
  // Comparing texts orders by time because year, month and day come in that order. The sort is
  // stable and the divider was added last, so a row with exactly its date and time stays above it.
  std::stable_sort(list.rows.begin(), list.rows.end(), [](const FavRow& a, const FavRow& b) {
    const int byDate = a.texts[kColDate].compare(b.texts[kColDate]);
    if (byDate != 0) return byDate < 0;
    return a.texts[kColTime].compare(b.texts[kColTime]) < 0;
  });
  return list;
}

void MarkTaskOverlaps(QList<FavRow>& rows, const std::function<bool(const QString& path)>& exists) {
  std::optional<QDateTime> previousEnd;
  for (FavRow& row : rows) {
    row.icon = kIconNone;
    const QString& startText = row.texts[kColStart];
    // Skipped rows leave previousEnd as it is, so an unscheduled favourite between two recordings
    // does not hide that they overlap.
    if (startText.isEmpty() || !exists || !exists(row.texts[kColJob])) continue;
    const QString& dateText = row.texts[kColDate];
    const QDate date(IntegerValue(dateText.left(4)), IntegerValue(dateText.mid(5, 2)),
                     IntegerValue(dateText.mid(8, 2)));
    const std::optional<QTime> startTime = TimeOf(startText);
    const std::optional<QTime> programmeTime = TimeOf(row.texts[kColTime]);
    const std::optional<QTime> endTime = TimeOf(row.texts[kColEnd]);
    if (!date.isValid() || !startTime) continue;

    // Plain calendar arithmetic, as the times are written: no time zone enters.
    QDateTime start(date, *startTime, Qt::UTC);
    // For a programme on the 2nd at 00:05 with a recording from 23:55, the start moves to the 1st.
    if (programmeTime && *startTime > *programmeTime) start = start.addDays(-1);
    // After an end at 21:00, a start at 21:00 overlaps, 21:01 adjoins (60 seconds) and 21:02 is
    // plainly scheduled.
    if (previousEnd && start <= *previousEnd) {
      row.icon = kIconOverlaps;
    } else if (previousEnd && previousEnd->secsTo(start) <= 60) {
      row.icon = kIconAdjoins;
    } else {
      row.icon = kIconScheduled;
    }
    QDateTime end(date, endTime.value_or(*startTime), Qt::UTC);
    // A recording from 23:00 to 00:30 first gets an end before its start, so the end moves to the
    // next day.
    if (end < start) end = end.addDays(1);
    previousEnd = end;
  }
}

}  // namespace orvex
