/*
 * Checks the four-row status display that is rebuilt on each refresh. A snapshot describes the
 * moment, while a separate state object carries the blink and the position of the rotating fourth
 * line from one call to the next; the previous rows go in as well, because a row can be kept.
 * Tests therefore repeat calls with one state object to see things change, and take a new one
 * where they need a fixed start. Free space, local folders and the choice of the big clock are
 * checked through small functions of their own.
 */
#include "rules/panel/status_screen.h"

#include <gtest/gtest.h>

namespace orvex {
namespace {

LcdScreen Blank() { return {LcdLine({}), LcdLine({}), LcdLine({}), LcdLine({})}; }

StatusSnapshot Idle() {
  StatusSnapshot snapshot;
  snapshot.now = QTime(20, 15, 30);
  snapshot.source = 0;
  snapshot.channel = QStringLiteral("News");
  snapshot.next = {QStringLiteral("2005-12-24 21:00"), QStringLiteral("Sport 1"),
                   QStringLiteral("Match")};
  return snapshot;
}

// The three flags tell the kind of recording; all false means one without a planned end. The
// remaining 3725 seconds are 3600 + 120 + 5, shown as 01:02:05.
StatusSnapshot Recording(bool limited, bool oneTouch, bool scheduled) {
  StatusSnapshot snapshot = Idle();
  snapshot.recording = true;
  snapshot.limited = limited;
  snapshot.oneTouch = oneTouch;
  snapshot.scheduled = scheduled;
  snapshot.recStart = QTime(20, 0, 0);
  snapshot.recEnd = QDateTime(QDate(2005, 12, 24), QTime(21, 2, 5));
  snapshot.remainingSeconds = 3725;
  snapshot.fileName = QStringLiteral("/rec/news.mpg");
  return snapshot;
}

TEST(StatusScreen, EveryLineIsTwentyCharacters) {
  StatusScreenState state;
  StatusSnapshot snapshot = Recording(true, false, false);
  // Clock and separator already take 11 columns, so a name this long has to be cut.
  snapshot.channel = QStringLiteral("A channel name far longer than the line");
  for (const QString& line : StatusScreenLines(snapshot, state, Blank())) {
    EXPECT_EQ(line.size(), 20) << line.toStdString();
  }
}

TEST(StatusScreen, LineOneBySource) {
  const struct {
    int source;
    const char* line;
  } cases[] = {{0, "20:15:30 | News"},
               {1, "20:15:30 | Composite"},
               {2, "20:15:30 | S-Video"},
               {3, "kept from before"},
               {-1, "kept from before"}};
  for (const auto& c : cases) {
    StatusScreenState state;
    StatusSnapshot snapshot = Idle();
    snapshot.source = c.source;
    LcdScreen before = Blank();
    // A source other than 0, 1 or 2 must leave the first row as it was, which only shows if that
    // row held some text before.
    before[0] = LcdLine(QStringLiteral("kept from before"));
    EXPECT_EQ(StatusScreenLines(snapshot, state, before)[0], LcdLine(QString::fromLatin1(c.line)))
        << c.source;
  }
}

TEST(StatusScreen, LineTwoByKindOfRecording) {
  const struct {
    bool recording, limited, oneTouch, scheduled;
    const char* line;
  } cases[] = {{false, false, false, false, ""},
               {true, true, false, false, "20:00:00 - 21:02:05"},
               {true, false, true, false, "20:00:00 - 21:02:05"},
               {true, false, false, true, "20:00:00 - 21:02:05"},
               {true, false, false, false, "20:00:00 -"}};
  for (const auto& c : cases) {
    StatusScreenState state;
    StatusSnapshot snapshot = Recording(c.limited, c.oneTouch, c.scheduled);
    // Start and end are filled in for each case, so the first one proves that the row stays blank
    // just because nothing is being recorded.
    snapshot.recording = c.recording;
    EXPECT_EQ(StatusScreenLines(snapshot, state, Blank())[1], LcdLine(QString::fromLatin1(c.line)))
        << c.line;
  }
}

TEST(StatusScreen, LineThreeBlinksTheRecordingState) {
  const struct {
    bool limited, oneTouch, scheduled;
    const char* word;
  } cases[] = {{true, false, false, "01:02:05 | RECORDING"},
               {false, true, false, "01:02:05 | OT-RECORD"},
               {false, false, true, "01:02:05 | SCHEDULED"},
               {false, false, false, "01:02:05 | RECORDING"}};
  for (const auto& c : cases) {
    StatusScreenState state;
    const StatusSnapshot snapshot = Recording(c.limited, c.oneTouch, c.scheduled);
    // A new state begins with the word hidden and the second refresh shows it. The time stays in
    // both, and with a nine-letter word the row is exactly 20 characters wide.
    EXPECT_EQ(StatusScreenLines(snapshot, state, Blank())[2],
              LcdLine(QStringLiteral("01:02:05 |")));
    EXPECT_EQ(state.StateBlink, 1);
    EXPECT_EQ(StatusScreenLines(snapshot, state, Blank())[2], LcdLine(QString::fromLatin1(c.word)));
    EXPECT_EQ(state.StateBlink, 0);
  }
}

TEST(StatusScreen, LineThreeIdleAndDuringTheCountdown) {
  StatusScreenState state;
  StatusSnapshot snapshot = Idle();
  snapshot.remainingSeconds = 0;
  EXPECT_EQ(StatusScreenLines(snapshot, state, Blank())[2],
            LcdLine(QStringLiteral("00:00:00 |  I D L E")));

  snapshot.countdownOpen = true;
  snapshot.countdownCaption = QStringLiteral("30");
  // The snapshot stays the same over these three calls, so only the state makes SHUT DOWN come and
  // go; the seconds keep their columns.
  EXPECT_EQ(StatusScreenLines(snapshot, state, Blank())[2],
            LcdLine(QStringLiteral("          in 30 sec.")));
  EXPECT_EQ(StatusScreenLines(snapshot, state, Blank())[2],
            LcdLine(QStringLiteral("SHUT DOWN in 30 sec.")));
  EXPECT_EQ(StatusScreenLines(snapshot, state, Blank())[2],
            LcdLine(QStringLiteral("          in 30 sec.")));
}

TEST(StatusScreen, RemainingTimeDropsWholeDays) {
  EXPECT_EQ(SecondsAsTime(3725), QStringLiteral("01:02:05"));
  // One day and 61 seconds shows just the 61 seconds, and -1 wraps round to the last second of a
  // day.
  EXPECT_EQ(SecondsAsTime(86400 + 61), QStringLiteral("00:01:01"));
  EXPECT_EQ(SecondsAsTime(-1), QStringLiteral("23:59:59"));
}

// Line 4 over one whole rotation, refresh by refresh.
std::vector<QString> Rotation(StatusSnapshot snapshot, int refreshes) {
  StatusScreenState state;
  LcdScreen lines = Blank();
  std::vector<QString> fourth;
  for (int refresh = 0; refresh < refreshes; ++refresh) {
    // The rows go back in as the previous screen, as in a real run. Trimming the fourth one means
    // that expected texts must be trimmed too.
    lines = StatusScreenLines(snapshot, state, lines);
    fourth.push_back(lines[3].trimmed());
  }
  return fourth;
}

TEST(StatusScreen, LineFourRotatesInThirtyFiveRefreshes) {
  StatusSnapshot snapshot = Idle();
  snapshot.readSensor = true;
  snapshot.sensorName = QStringLiteral("CPU");
  snapshot.sensorValue = QStringLiteral("45.0");
  snapshot.freeSpace = [] { return std::optional<std::int64_t>(53'687'091'200); };
  const std::vector<QString> fourth = Rotation(snapshot, 37);
  std::vector<QString> expected;
  // The stages last 10, 5, 5, 4, 5 and 6 refreshes, 35 in all; two more show the start of the next
  // round. The title stands whole for two refreshes and then loses one letter from the left each
  // time, so from the seventh refresh on only the label is left.
  for (int i = 0; i < 10; ++i) expected.push_back(QStringLiteral("Next: Match"));
  expected[2] = QStringLiteral("Next: atch");
  for (int i = 3; i < 10; ++i)
    expected[i] = QStringLiteral("Next: ") + QStringLiteral("Match").mid(i - 1);
  for (int i = 0; i < 5; ++i) expected.push_back(QStringLiteral("Next: Sport 1"));
  for (int i = 0; i < 5; ++i) expected.push_back(QStringLiteral("Next: 2005-12-24 21:00"));
  for (int i = 0; i < 4; ++i) expected.push_back(QStringLiteral("Now :"));
  for (int i = 0; i < 5; ++i) expected.push_back(QStringLiteral("Free: 50.00 GB"));
  for (int i = 0; i < 6; ++i) expected.push_back(QStringLiteral("MBM: CPU=45.0"));
  expected.push_back(QStringLiteral("Next: Match"));
  expected.push_back(QStringLiteral("Next: Match"));
  // Brings the expected texts into the same form as the rows: "Next: 2005-12-24 21:00" has 22
  // characters and loses its last two.
  for (std::size_t i = 0; i < expected.size(); ++i) expected[i] = LcdLine(expected[i]).trimmed();
  EXPECT_EQ(fourth, expected);
}

TEST(StatusScreen, ALongProgrammeScrollsAndLengthensTheRotation) {
  StatusSnapshot snapshot = Idle();
  // The label leaves 14 columns for the title, so 20 letters are 6 too many. The title stage grows
  // from 10 to 16 refreshes and the round from 35 to 41.
  snapshot.next.Programme = QStringLiteral("ABCDEFGHIJKLMNOPQRST");  // d = 6
  const std::vector<QString> fourth = Rotation(snapshot, 43);
  EXPECT_EQ(fourth[0], QStringLiteral("Next: ABCDEFGHIJKLMN"));
  EXPECT_EQ(fourth[1], QStringLiteral("Next: ABCDEFGHIJKLMN"));
  EXPECT_EQ(fourth[2], QStringLiteral("Next: BCDEFGHIJKLMNO"));
  // The last title refresh, index 15, starts at letter 14, which is O.
  EXPECT_EQ(fourth[15], QStringLiteral("Next: OPQRST"));
  EXPECT_EQ(fourth[16], QStringLiteral("Next: Sport 1"));
  // Free space for the rest: sensor reading is off. The whole rotation takes 41 refreshes.
  EXPECT_EQ(fourth[40], QStringLiteral("Free: (unknown)"));
  EXPECT_EQ(fourth[41], QStringLiteral("Next: ABCDEFGHIJKLMN"));
}

TEST(StatusScreen, NowShowsTheFileDuringARecording) {
  StatusScreenState state;
  // 20 is where the Now stage begins: ten refreshes for the title, five for the channel and five
  // for the time come before it.
  state.StatusRotation = 20;
  EXPECT_EQ(StatusScreenLines(Recording(true, false, false), state, Blank())[3],
            LcdLine(QStringLiteral("Now : /rec/news.mpg")));
}

TEST(StatusScreen, FreeSpaceInGigabytesOrUnknown) {
  // The byte count is divided by 1024^3: 53,687,091,200 is exactly 50 of these units.
  EXPECT_EQ(StatusFreeSpaceText(53'687'091'200), QStringLiteral("Free: 50.00 GB"));
  EXPECT_EQ(StatusFreeSpaceText(1'610'612'736), QStringLiteral("Free: 1.50 GB"));
  EXPECT_EQ(StatusFreeSpaceText(std::nullopt), QStringLiteral("Free: (unknown)"));
}

TEST(StatusScreen, OnlyLocalFoldersTellTheirFreeSpace) {
  EXPECT_TRUE(IsLocalFolder(QStringLiteral("/home/viewer/recordings")));
  EXPECT_FALSE(IsLocalFolder(QString()));
  // A leading slash is not enough, since a double one names a network share; relative paths and an
  // empty one do not count as local either.
  EXPECT_FALSE(IsLocalFolder(QStringLiteral("//server/share")));
  EXPECT_FALSE(IsLocalFolder(QStringLiteral("smb://server/share")));
  EXPECT_FALSE(IsLocalFolder(QStringLiteral("recordings")));
}

TEST(StatusScreen, TheClockShowsOnlyWhenIdleWithItsOption) {
  EXPECT_TRUE(ShowsBigClock(false, false, true));
  // Either of the first two flags hides the clock even with the option on.
  EXPECT_FALSE(ShowsBigClock(true, false, true));
  EXPECT_FALSE(ShowsBigClock(false, true, true));
  EXPECT_FALSE(ShowsBigClock(false, false, false));
}

}  // namespace
}  // namespace orvex
