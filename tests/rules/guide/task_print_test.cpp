/*
 * Checks how rows of the task table become printable text. Each test builds rows with one helper,
 * passes them with a fixed current time to the print function and looks at the lines it returns. A
 * row that qualifies gives eleven labelled lines and one blank line, so the number of lines tells
 * how many rows were printed.
 */
#include "rules/guide/task_print.h"

#include <gtest/gtest.h>

namespace orvex {
namespace {

using Row = std::array<QString, kFavColumnCount>;

// Fills the columns the tests do not vary with fixed values. The job path is set too, although it
// must not turn up among the printed lines.
Row RowOf(const char* program, const char* date, const char* time, const char* type) {
  Row row;
  row[kColProgram] = QLatin1String(program);
  row[kColChannel] = QStringLiteral("News");
  row[kColDay] = QStringLiteral("Sat");
  row[kColDate] = QLatin1String(date);
  row[kColTime] = QLatin1String(time);
  row[kColDuration] = QStringLiteral("30");
  row[kColType] = QLatin1String(type);
  row[kColProfile] = QStringLiteral("DVD");
  row[kColStart] = QStringLiteral("20:10");
  row[kColEnd] = QStringLiteral("20:55");
  row[kColBoard] = QStringLiteral("1");
  row[kColJob] = QStringLiteral("/tasks/x.job");
  return row;
}

const QDateTime kNow(QDate(2005, 12, 24), QTime(19, 0));

TEST(TaskPrintTest, PrintsTodaysLaterRowsOnlyInElevenLabelledLines) {
  // Only the last two rows qualify: Morning has passed, and the divider and Unscheduled have an
  // empty type. Mine belongs to the next day and is printed all the same, so the start time
  // decides and not today's date.
  const QList<Row> rows{
      RowOf("Morning", "2005-12-24", "08:00", "EPG"),
      RowOf(QString(kDividerText).toLatin1().constData(), "2005-12-24", "19:00:00", ""),
      RowOf("Unscheduled", "2005-12-24", "20:00", ""),
      RowOf("Late", "2005-12-24", "20:15", "EPG"),
      RowOf("Mine", "2005-12-25", "08:30:00", "Manual"),
  };
  const QStringList lines = TaskPrintLines(rows, kNow);
  ASSERT_EQ(lines.size(), 24);
  // Labels are padded to nine characters, which puts all values in one column.
  EXPECT_EQ(lines.mid(0, 12),
            (QStringList{"Program  Late", "Channel  News", "Day      Sat", "Date     2005-12-24",
                         "Time     20:15", "Duration 30", "Type     EPG", "Profile  DVD",
                         "Start    20:10", "End      20:55", "Board #  1", ""}));
  EXPECT_EQ(lines[12], "Program  Mine");
  // Index 16 is the fifth line of the second block, 12 + 4, and the time keeps its seconds as they
  // stand in the row.
  EXPECT_EQ(lines[16], "Time     08:30:00");
}

TEST(TaskPrintTest, ARowOfThisVeryMinuteIsStillPrinted) {
  EXPECT_EQ(TaskPrintLines({RowOf("Now", "2005-12-24", "19:00", "EPG")}, kNow).size(), 12);
  EXPECT_TRUE(TaskPrintLines({RowOf("Past", "2005-12-24", "18:59", "EPG")}, kNow).isEmpty());
}

TEST(TaskPrintTest, NoQualifyingRowsGiveNoLines) {
  EXPECT_TRUE(TaskPrintLines({}, kNow).isEmpty());
  // 20:15 would be late enough, so the row can only drop out because its date is not in
  // year-month-day form.
  EXPECT_TRUE(TaskPrintLines({RowOf("Bad", "24.12.2005", "20:15", "EPG")}, kNow).isEmpty());
}

}  // namespace
}  // namespace orvex
