/*
 * Checks the text left on the four-row display when the program exits. Three check boxes select a
 * screen, and the screen function turns the upcoming recordings, the free space and an optional
 * wake-up time into four rows padded or cut to 20 characters. The helpers for single lines are
 * tested on their own as well, since their rounding and fallback texts show up in the full
 * screens.
 */
#include "rules/panel/exit_screen.h"

#include <gtest/gtest.h>

namespace orvex {
namespace {

QString Blank20() { return QString(20, QLatin1Char(' ')); }

// Fills only the first two entries; the others stay empty, which gives the list screens rows to
// leave blank or to use for the wake-up.
NextRecording TwoRecordings() {
  NextRecording next;
  next[0] = {QStringLiteral("24.12. 20:15"), QStringLiteral("News 1"), QStringLiteral("Film")};
  next[1] = {QStringLiteral("25.12. 18:00"), QStringLiteral("Sport"), QStringLiteral("Match")};
  return next;
}

TEST(ChooseExitScreen, FirstCheckedBoxWins) {
  EXPECT_EQ(ChooseExitScreen(false, false, false), ExitScreen::None);
  // With several boxes checked the order of the arguments decides, so the later ones are ignored.
  EXPECT_EQ(ChooseExitScreen(true, true, true), ExitScreen::NextProgramme);
  EXPECT_EQ(ChooseExitScreen(false, true, true), ExitScreen::NextFour);
  EXPECT_EQ(ChooseExitScreen(false, false, true), ExitScreen::NextThreeAndFreeSpace);
}

TEST(LcdLine, PadsAndCutsToTwentyCharacters) {
  EXPECT_EQ(LcdLine(QString()), Blank20());
  EXPECT_EQ(LcdLine(QStringLiteral("abc")), QStringLiteral("abc") + QString(17, QLatin1Char(' ')));
  // 25 characters go in and the last five are dropped.
  EXPECT_EQ(LcdLine(QStringLiteral("0123456789012345678901234")),
            QStringLiteral("01234567890123456789"));
}

TEST(ExitScreenLines, NextProgrammeShowsTheFirstEntryOnePerRow) {
  const LcdScreen lines = ExitScreenLines(ExitScreen::NextProgramme, TwoRecordings(), {}, {});
  // This screen spreads one recording over the rows as title, channel and time; the second
  // recording is not shown at all.
  EXPECT_EQ(lines, (LcdScreen{QStringLiteral("Next Program:       "), LcdLine("Film"),
                              LcdLine("News 1"), LcdLine("24.12. 20:15")}));
}

TEST(ExitScreenLines, NextFourLeavesRowsOfMissingEntriesBlank) {
  const LcdScreen lines = ExitScreenLines(ExitScreen::NextFour, TwoRecordings(), {}, {});
  // A list row has room for time and channel only: 12 characters, a blank and "News 1" make 19,
  // and one blank fills it up. The title is left out.
  EXPECT_EQ(lines, (LcdScreen{QStringLiteral("24.12. 20:15 News 1 "),
                              QStringLiteral("25.12. 18:00 Sport  "), Blank20(), Blank20()}));
}

TEST(ExitScreenLines, NextThreeEndsWithTheFreeSpace) {
  const std::int64_t bytes = 12'345'678'901;  // 11.4978... GB
  const LcdScreen lines = ExitScreenLines(ExitScreen::NextThreeAndFreeSpace, TwoRecordings(),
                                          QStringLiteral("/srv/recordings"), bytes);
  // 12,345,678,901 / 1024^3 is 11.4978, which rounds to 11.50. Of the folder only its first
  // character is shown.
  EXPECT_EQ(lines, (LcdScreen{QStringLiteral("24.12. 20:15 News 1 "),
                              QStringLiteral("25.12. 18:00 Sport  "), Blank20(),
                              QStringLiteral("Free on /: 11.50 GB ")}));
}

TEST(ExitScreenLines, AWakeUpTakesTheFirstBlankRowOfAList) {
  const QDateTime wakeUp(QDate(2005, 12, 24), QTime(20, 7));
  // The text is exactly 20 characters long, 8 for the label and 12 for date and time, so nothing
  // is cut.
  EXPECT_EQ(WakeUpLine(wakeUp), QStringLiteral("Wake-up 24.12. 20:07"));
  EXPECT_EQ(
      ExitScreenLines(ExitScreen::NextFour, TwoRecordings(), {}, {}, wakeUp),
      (LcdScreen{QStringLiteral("24.12. 20:15 News 1 "), QStringLiteral("25.12. 18:00 Sport  "),
                 QStringLiteral("Wake-up 24.12. 20:07"), Blank20()}));
  // Row 2 is free here as well, because the free space takes only the last row.
  EXPECT_EQ(ExitScreenLines(ExitScreen::NextThreeAndFreeSpace, TwoRecordings(),
                            QStringLiteral("/srv"), 0, wakeUp)[2],
            QStringLiteral("Wake-up 24.12. 20:07"));

  // No row to spare: the screen stays as it is.
  NextRecording four = TwoRecordings();
  // Any filled entry will do to occupy the rows, so the second one is repeated.
  four[2] = four[1];
  four[3] = four[1];
  EXPECT_EQ(ExitScreenLines(ExitScreen::NextFour, four, {}, {}, wakeUp),
            ExitScreenLines(ExitScreen::NextFour, four, {}, {}));
  // The single-recording screen fills all four rows, so the wake-up finds no place there.
  EXPECT_EQ(ExitScreenLines(ExitScreen::NextProgramme, TwoRecordings(), {}, {}, wakeUp),
            ExitScreenLines(ExitScreen::NextProgramme, TwoRecordings(), {}, {}));
}

TEST(FreeSpaceLine, GigabytesWithTwoDecimalsOrUnknown) {
  const std::int64_t gigabyte = 1024LL * 1024 * 1024;
  const struct {
    const char* folder;
    std::optional<std::int64_t> bytes;
    // Zero bytes is a known amount and prints as 0.00, unlike a missing value. An empty folder
    // gives the unknown text even when a byte count is there. Dividing by 100 before multiplying
    // by 34 loses less than 34 bytes, so 1234.34 still comes out.
    const char* line;
  } kCases[] = {
      {"/rec", 0, "Free on /: 0.00 GB"},
      {"/rec", gigabyte / 2, "Free on /: 0.50 GB"},
      {"/rec", 1234 * gigabyte + gigabyte / 100 * 34, "Free on /: 1234.34 GB"},
      {"D:\\Rec", 5 * gigabyte, "Free on D: 5.00 GB"},
      {"/rec", std::nullopt, "Free: (unknown)"},
      {"", 5 * gigabyte, "Free: (unknown)"},
  };
  for (const auto& c : kCases) {
    EXPECT_EQ(FreeSpaceLine(QString::fromLatin1(c.folder), c.bytes), QLatin1String(c.line))
        << c.folder;
  }
}

}  // namespace
}  // namespace orvex
