/*
 * Checks the text helpers behind task names: making a programme name fit for a file name, telling
 * task files by their stamp, writing that stamp, and naming weekdays.
 */
#include <gtest/gtest.h>

#include <QDateTime>

#include "rules/scheduling/day_name.h"
#include "rules/scheduling/safe_file_name.h"
#include "core/task_stamp.h"

namespace orvex {
namespace {

// Each character gives one underscore and runs are not merged, so ": " becomes two. The second
// case covers nine of the thirteen, the fourth adds the double quote, <, > and |.
TEST(SafeFileName, ReplacesExactlyTheThirteenCharacters) {
  const struct {
    const char* text;
    const char* safe;
  } cases[] = {
      {"News: Night/Edition", "News__Night_Edition"},
      {"a b,c?d*e;f%g/h\\i:j", "a_b_c_d_e_f_g_h_i_j"},
      {"051224_201000~News~Film.job", "051224_201000~News~Film.job"},
      {"The \"Late\" Show <A|B>", "The__Late__Show__A_B_"},
      {"'!&()[]{}=+#@$^~.-", "'!&()[]{}=+#@$^~.-"},
      {"", ""},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(SafeFileName(QString::fromUtf8(c.text)), QString::fromUtf8(c.safe)) << c.text;
  }
}

// A name passes when it starts with six digits, an underscore and six digits. What follows is not
// judged: .job, .inf and nothing at all pass alike, so the ending needs its own check.
TEST(IsTaskFileName, AcceptsOnlyNamesThatStartWithAStamp) {
  const struct {
    const char* name;
    bool accepted;
  } cases[] = {
      {"051224_201000~ARD~Die_Sendung.job", true},
      {"051224_201000~ARD~Die_Sendung.inf", true},
      {"051224_201000.job", true},
      {"051224_201000", true},
      {"Backup.job", false},
      {"notes.inf", false},
      {"05122a_201000~A~B.job", false},
      {"051224-201000~A~B.job", false},
      {"051224_20100~A~B.job", false},
      {"051224_2010", false},
      {"", false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(IsTaskFileName(QString::fromUtf8(c.name)), c.accepted) << c.name;
  }
}

TEST(TaskStamp, IsTwoDigitYearMonthDayUnderscoreTime) {
  EXPECT_EQ(TaskStamp(QDateTime(QDate(2005, 12, 24), QTime(20, 15))), u"051224_201500");
  EXPECT_EQ(TaskStamp(QDateTime(QDate(2009, 1, 2), QTime(3, 4, 5))), u"090102_030405");
  EXPECT_EQ(TaskKey(QDateTime(QDate(2005, 12, 24), QTime(20, 15)), QStringLiteral("ARD")),
            u"051224_201500~ARD");
}

TEST(DayName, GivesTheWeekdayInEachLanguage) {
  const char* names[3][7] = {
      {"Mon", "Tue", "Wed", "Thu", "Fri", "Sat", "Sun"},
      {"Mo", "Di", "Mi", "Do", "Fr", "Sa", "So"},
      {"Lun", "Mar", "Mie", "Jue", "Vie", "Sab", "Dom"},
  };
  // 19 December 2005 was a Monday, so adding day walks through a row in order; the row index is
  // the language number.
  const QDate monday(2005, 12, 19);
  for (int language = 0; language < 3; ++language) {
    for (int day = 0; day < 7; ++day) {
      EXPECT_EQ(DayName(monday.addDays(day), language), QLatin1String(names[language][day]))
          << "language " << language << ", day " << day;
    }
  }
}

TEST(DayName, IsEmptyForAnUnknownLanguage) {
  EXPECT_EQ(DayName(QDate(2005, 12, 25), 3), QString());
  EXPECT_EQ(DayName(QDate(2005, 12, 25), -1), QString());
}

}  // namespace
}  // namespace orvex
