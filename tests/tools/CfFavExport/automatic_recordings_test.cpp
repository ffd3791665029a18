/*
 * Checks which programmes PlanAutomaticRecordings would record, without a database, files or job
 * tool. Each table row fills an AutomaticInput with candidates, existing tasks, remembered tasks
 * and guide cover, and names the decisions it expects. One parameterised test runs every row with
 * the clock at noon and compares decisions, collisions, newly deleted keys and moved keys. The
 * last test plans one input repeatedly while its tasks change.
 */
#include "automatic_recordings.h"

#include <gtest/gtest.h>

#include <QTimeZone>
#include <functional>

namespace orvex::cffav {
namespace {

using enum AutomaticDecision;

// An unreadable time would give an invalid QDateTime, so times here must be written as two-digit
// hours and minutes.
QDateTime At(const char* time, int day = 24) {
  return QDateTime(QDate(2005, 12, day), QTime::fromString(QString::fromLatin1(time), u"HH:mm"),
                   Qt::UTC);
}

// needsBoard is false for a recording that occupies no board, such as one from a network preset.
BoardUse Use(const char* name, const char* start, const char* end, bool needsBoard = true) {
  return {QString::fromLatin1(name), QStringLiteral("News 1"), At(start), At(end), needsBoard};
}

// A programme of the favourite "Series*" on News 1, its recording from `start` to `end`.
AutomaticCandidate Candidate(const char* title, const char* start, const char* end,
                             const char* episode = "", const char* subTitle = "",
                             bool needsBoard = true) {
  AutomaticCandidate candidate;
  candidate.programme.title = QString::fromLatin1(title);
  candidate.programme.channel = QStringLiteral("News 1");
  candidate.programme.start = At(start);
  candidate.programme.episode = QString::fromLatin1(episode);
  candidate.programme.subTitle = QString::fromLatin1(subTitle);
  candidate.favourite = QStringLiteral("Series*");
  // The key joins start and channel, as in "20:15~News 1". Remembered() and the rows' taskKeys
  // must spell it the same way, or nothing matches.
  candidate.taskKey = QStringLiteral("%1~News 1").arg(QString::fromLatin1(start));
  candidate.recording = Use(title, start, end, needsBoard);
  return candidate;
}

// A task made by an earlier run. With deleted false it says nothing about the task still existing;
// that depends on whether its key is in the input's taskKeys.
AutomaticTask Remembered(const char* start, const char* episode, bool deleted = false,
                         const char* title = "Series") {
  AutomaticTask task;
  task.taskKey = QStringLiteral("%1~News 1").arg(QString::fromLatin1(start));
  task.favourite = QStringLiteral("Series*");
  task.title = QString::fromLatin1(title);
  task.episode = QString::fromLatin1(episode);
  // Seconds since the epoch of that local time.
  task.start = QDateTime(At(start).date(), At(start).time()).toSecsSinceEpoch();
  // Half an hour, so a task remembered at 10:00 has ended by 10:30, before the noon clock.
  task.stop = task.start + 1800;
  task.deletedByUser = deleted;
  return task;
}

struct PlanCase {
  const char* what;
  std::function<void(AutomaticInput&)> fill;
  // One decision for each choice, in the order of the plan, which need not be the order of the
  // candidates.
  QList<AutomaticDecision> expected;
  // For each conflict in order, the names of what it collides with.
  QList<QStringList> collisions = {};
  QStringList newlyDeleted = {};
  QStringList moved = {};
};

// GoogleTest finds this by argument lookup and prints the row's description when a case fails,
// instead of its raw bytes.
void PrintTo(const PlanCase& c, std::ostream* out) { *out << c.what; }

class AutomaticPlanTest : public testing::TestWithParam<PlanCase> {};

TEST_P(AutomaticPlanTest, Decides) {
  const PlanCase& c = GetParam();
  AutomaticInput input;
  // Set before fill, so a row could still change it.
  input.now = At("12:00");
  c.fill(input);
  const AutomaticPlan plan = PlanAutomaticRecordings(input);
  QList<AutomaticDecision> decisions;
  QList<QStringList> collisions;
  for (const AutomaticChoice& choice : plan.choices) {
    decisions << choice.decision;
    // Only conflicts add an entry, so the collisions line up with the Conflict decisions and not
    // with all choices.
    if (choice.decision != Conflict) continue;
    QStringList names;
    for (const BoardUse& use : choice.collidesWith) names << use.name;
    collisions << names;
  }
  EXPECT_EQ(decisions, c.expected);
  EXPECT_EQ(collisions, c.collisions);
  EXPECT_EQ(plan.newlyDeleted, c.newlyDeleted);
  EXPECT_EQ(plan.moved, c.moved);
}

// The guide moved the episode of a task made at 20:15 to 20:30; it covers News 1 until `end`.
void MovedEpisode(AutomaticInput& in, const char* end) {
  // The old key 20:15~News 1 is missing from guideKeys, which shows that the programme moved,
  // provided that the guide covers the old time. With cover until 23:00 it does, so the task gives
  // up its episode and its board and the new time is scheduled. With cover until 20:40 the slot to
  // 20:45 is only partly covered, so the task stays and keeps the episode.
  in.remembered = {Remembered("20:15", "S1 E1")};
  in.tasks = {Use("Series", "20:15", "20:45")};
  in.taskKeys = {QStringLiteral("20:15~News 1")};
  in.candidates = {Candidate("Series", "20:30", "21:00", "S1 E1")};
  in.guideKeys = {QStringLiteral("20:30~News 1")};
  in.guideCover.insert(QStringLiteral("News 1"), {At("06:00"), At(end)});
}

const PlanCase kPlanCases[] = {
    {"a coming programme",
     [](AutomaticInput& in) { in.candidates = {Candidate("Series", "20:15", "21:00")}; },
     {Schedule}},
    {"already scheduled by its TaskKey",
     [](AutomaticInput& in) {
       in.candidates = {Candidate("Series", "20:15", "21:00")};
       in.tasks = {Use("Series", "20:15", "21:00")};
       in.taskKeys = {QStringLiteral("20:15~News 1")};
     },
     {AlreadyScheduled}},
    {"its recording would have started",
     [](AutomaticInput& in) { in.candidates = {Candidate("Series", "11:59", "13:00")}; },
     {Passed}},
    {"deleted by the user since the last run, and earlier",
     [](AutomaticInput& in) {
       in.candidates = {Candidate("Series", "20:15", "21:00", "S1 E1"),
                        Candidate("Series", "22:15", "23:00", "S1 E2")};
       // Neither key is in taskKeys, so both tasks are gone. The one at 20:15 was not yet marked
       // deleted and is reported as newly deleted; the one at 22:15 was marked earlier and is not
       // reported again.
       in.remembered = {Remembered("20:15", "S1 E1"), Remembered("22:15", "S1 E2", true)};
     },
     {DeletedByUser, DeletedByUser},
     {},
     {QStringLiteral("20:15~News 1")}},
    {"a remembered task that has run is no deletion, and has its episode",
     [](AutomaticInput& in) {
       in.candidates = {Candidate("Series", "20:15", "21:00", "S1 E1")};
       // It ended before noon, so its missing key is normal. Its episode counts as recorded.
       in.remembered = {Remembered("10:00", "S1 E1")};
     },
     {SameEpisode}},
    {"a deleted episode may record at its repeat",
     [](AutomaticInput& in) {
       in.candidates = {Candidate("Series", "20:15", "21:00", "S1 E1")};
       // The deletion holds for the key at 14:00 only, and leaves the episode free for 20:15.
       in.remembered = {Remembered("14:00", "S1 E1", true)};
     },
     {Schedule}},
    {"the same episode number or title and sub-title once; other titles apart",
     [](AutomaticInput& in) {
       // Case and repeated blanks do not matter: "SERIES" with "S1  E1" equals "Series" with "S1
       // E1". The last two have neither episode number nor sub-title, so nothing marks them as the
       // same and both record.
       in.candidates = {Candidate("Series", "13:00", "13:30", "S1 E1"),
                        Candidate("SERIES", "14:00", "14:30", "S1  E1"),
                        Candidate("Series", "15:00", "15:30", "", "The Pilot"),
                        Candidate("Series", "16:00", "16:30", "", "the pilot"),
                        Candidate("Series Two", "17:00", "17:30", "S1 E1"),
                        Candidate("Series", "18:00", "18:30"),
                        Candidate("Series", "19:00", "19:30")};
     },
     {Schedule, SameEpisode, Schedule, SameEpisode, Schedule, Schedule, Schedule}},
    {"an existing task has its episode, even a later one",
     [](AutomaticInput& in) {
       // The candidate at 20:00 matches a task by its key and so claims S1 E1 before the earlier
       // one at 14:00 is decided.
       in.candidates = {Candidate("Series", "14:00", "14:30", "S1 E1"),
                        Candidate("Series", "20:00", "20:30", "S1 E1")};
       in.tasks = {Use("Series", "20:00", "20:30")};
       in.taskKeys = {QStringLiteral("20:00~News 1")};
     },
     {SameEpisode, AlreadyScheduled}},
    {"two overlapping on one board: the earlier records",
     [](AutomaticInput& in) {
       // Late is listed first, yet the plan decides by start time: Early gets the board and Late
       // is the conflict.
       in.candidates = {Candidate("Late", "20:30", "21:30"), Candidate("Early", "20:00", "21:00")};
     },
     {Schedule, Conflict},
     {{QStringLiteral("Early")}}},
    {"a start in the minute the other ends collides; a minute later does not",
     [](AutomaticInput& in) {
       // B shares the minute 21:00 with A. It then holds no board, so C at 21:01 is free to record
       // although it overlaps B.
       in.candidates = {Candidate("A", "20:00", "21:00"), Candidate("B", "21:00", "22:00"),
                        Candidate("C", "21:01", "22:00")};
     },
     {Schedule, Conflict, Schedule},
     {{QStringLiteral("A")}}},
    {"two overlapping on two boards",
     [](AutomaticInput& in) {
       in.boards = 2;
       in.candidates = {Candidate("A", "20:00", "21:00"), Candidate("B", "20:30", "21:30")};
     },
     {Schedule, Schedule}},
    {"three overlapping on two boards: the third collides with both",
     [](AutomaticInput& in) {
       in.boards = 2;
       // Film and A fill both boards at 20:30, so B names both, the existing task first.
       in.tasks = {Use("Film", "19:00", "22:00")};
       in.candidates = {Candidate("A", "20:00", "21:00"), Candidate("B", "20:30", "21:30")};
     },
     {Schedule, Conflict},
     {{QStringLiteral("Film"), QStringLiteral("A")}}},
    {"three in a chain on two boards never run three at once",
     [](AutomaticInput& in) {
       in.boards = 2;
       // B overlaps both others, but A ends at 21:00 and C starts at 21:30, so two boards are
       // enough.
       in.candidates = {Candidate("A", "20:00", "21:00"), Candidate("B", "20:30", "22:00"),
                        Candidate("C", "21:30", "22:30")};
     },
     {Schedule, Schedule, Schedule}},
    {"three overlapping on one board",
     [](AutomaticInput& in) {
       // C overlaps B too, but names only A, because B is not recorded.
       in.candidates = {Candidate("A", "20:00", "21:00"), Candidate("B", "20:30", "21:30"),
                        Candidate("C", "20:45", "21:15")};
     },
     {Schedule, Conflict, Conflict},
     {{QStringLiteral("A")}, {QStringLiteral("A")}}},
    {"network presets take no board",
     [](AutomaticInput& in) {
       // Stream is running on no board, so A still gets the only one, and B needs none.
       in.tasks = {Use("Stream", "20:00", "21:00", false)};
       in.candidates = {Candidate("A", "20:00", "21:00"),
                        Candidate("B", "20:00", "21:00", "", "", false)};
     },
     {Schedule, Schedule}},
    {"a task whose programme the guide moved goes; the programme records at its new time",
     [](AutomaticInput& in) { MovedEpisode(in, "23:00"); },
     {Schedule},
     {},
     {},
     {QStringLiteral("20:15~News 1")}},
    {"a task beyond what the guide covers stays",
     [](AutomaticInput& in) { MovedEpisode(in, "20:40"); },
     {SameEpisode}},
};

INSTANTIATE_TEST_SUITE_P(Cases, AutomaticPlanTest, testing::ValuesIn(kPlanCases));

TEST(AutomaticPlanTest, AConflictIsScheduledOnceItsCollisionIsGone) {
  AutomaticInput input;
  input.now = At("12:00");
  input.candidates = {Candidate("Series", "20:15", "21:00")};
  input.tasks = {Use("Film", "20:00", "20:30")};
  input.taskKeys = {QStringLiteral("20:00~News 1")};
  // value(0) gives a default choice for an empty plan, where an index would be out of range. The
  // film until 20:30 overlaps the start at 20:15.
  ASSERT_EQ(PlanAutomaticRecordings(input).choices.value(0).decision, Conflict);
  // The user deleted the film.
  input.tasks.clear();
  input.taskKeys.clear();
  EXPECT_EQ(PlanAutomaticRecordings(input).choices.value(0).decision, Schedule);
  // Or the guide moved it.
  input.tasks = {Use("Film", "19:00", "20:00")};
  // The film now ends at 20:00, a quarter of an hour before the series starts.
  EXPECT_EQ(PlanAutomaticRecordings(input).choices.value(0).decision, Schedule);
}

}  // namespace
}  // namespace orvex::cffav
