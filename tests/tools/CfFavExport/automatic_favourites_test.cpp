/*
 * Checks automatic favourites from two sides: the report text, from runs filled in by hand, and
 * whole runs over a real guide database. For a whole run the fixture prepares a program folder
 * with its ini files, a task folder and a scripted jt.exe that writes a job file for each
 * registration it accepts. A test imports programmes, adds the favourite, calls Run() and then
 * compares the returned lists with the job files and with the tasks the guide remembers. All times
 * lie on one day, 2005-12-24.
 */
#include "automatic_favourites.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <memory>

#include "core/ini_file.h"
#include "platform/fake/fake_platform.h"

namespace orvex::cffav {
namespace {

// The start is fixed at 20:15, so choices differ only in title, favourite, channel and decision.
// The recording itself stays unset, as the report names just the programme's start.
AutomaticChoice Choice(const char* title, const char* favourite, const char* channel = "News 1",
                       AutomaticDecision decision = AutomaticDecision::Schedule) {
  AutomaticChoice choice;
  choice.candidate.programme.title = QString::fromLatin1(title);
  choice.candidate.programme.channel = QString::fromLatin1(channel);
  choice.candidate.programme.start = QDateTime(QDate(2005, 12, 24), QTime(20, 15));
  choice.candidate.favourite = QString::fromLatin1(favourite);
  choice.decision = decision;
  return choice;
}

TEST(AutomaticReportTest, SaysWhatWasScheduledSkippedInConflictAndRefused) {
  AutomaticRun run;
  // The report does not print this number. Its "2 favourites" are the distinct ones among the
  // scheduled choices, "Tatort" and "Polizeiruf*", although three recordings were made.
  run.favourites = 3;
  run.scheduled = {Choice("Tatort", "Tatort"), Choice("Tatort", "Tatort", "News 2"),
                   Choice("Polizeiruf 110", "Polizeiruf*")};
  AutomaticChoice conflict = Choice("Tatort", "Tatort", "Sport", AutomaticDecision::Conflict);
  conflict.collidesWith = {{QStringLiteral("Film"), QStringLiteral("Movies"),
                            QDateTime(QDate(2005, 12, 24), QTime(20, 0)),
                            QDateTime(QDate(2005, 12, 24), QTime(21, 45)), true}};
  run.conflicts = {conflict};
  // Skipped choices are counted by decision: two AlreadyScheduled and one SameEpisode.
  run.skipped = {Choice("Tatort", "Tatort", "News 1", AutomaticDecision::AlreadyScheduled),
                 Choice("Tatort", "Tatort", "News 1", AutomaticDecision::AlreadyScheduled),
                 Choice("Tatort", "Tatort", "News 1", AutomaticDecision::SameEpisode)};
  // Two refusals with the same message share one line, which names the first and counts the rest:
  // Arte "and 1 more".
  run.refused = {{Choice("Tatort", "Tatort", "Arte"), QStringLiteral("Channel not found.")},
                 {Choice("Tatort", "Tatort", "3sat"), QStringLiteral("Channel not found.")}};
  EXPECT_EQ(AutomaticReport(run).toStdString(),
            "3 recordings scheduled for 2 favourites; 1 in conflict: \"Tatort\" (Sport, "
            "2005-12-24 20:15) collides with \"Film\" (Movies, 2005-12-24 20:00-21:45)\n"
            "Skipped: 2 already scheduled, 1 the same episode as another recording\n"
            "Not scheduled: \"Tatort\" (Arte, 2005-12-24 20:15) and 1 more: Channel not found.\n");
}

TEST(AutomaticReportTest, NothingWithoutAFavouriteThatRecordsItself) {
  // With no favourite the report is empty, but one favourite with nothing to record still gets a
  // line. That line says "0 favourites" because none of them led to a recording.
  EXPECT_TRUE(AutomaticReport({}).isEmpty());
  AutomaticRun run;
  run.favourites = 1;
  EXPECT_EQ(AutomaticReport(run), QStringLiteral("0 recordings scheduled for 0 favourites\n"));
}

// Seconds since the epoch of 2005-12-24 at that local time.
qint64 On24th(int hour, int minute) {
  return QDateTime(QDate(2005, 12, 24), QTime(hour, minute)).toSecsSinceEpoch();
}

class AutomaticRunTest : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(QDir().mkpath(program_ + QStringLiteral("/inf")) && QDir().mkpath(tasks_));
    ASSERT_TRUE(QFile::copy(QStringLiteral(ORVEXREC_SHIPPED_INI), program_ + "/Orvex.ini"));
    ASSERT_TRUE(IniFile(program_ + QStringLiteral("/Orvex Start.ini"))
                    .Write(QStringLiteral("Orvex"), QStringLiteral("RecordingTool"),
                           program_ + QStringLiteral("/OrvexRec")));
    // Stands in for the job tool. The onStart below runs when the code starts jt.exe, so the job
    // file exists by the time the run looks at the result.
    platform::FakeProgram jt;
    // jt makes the job file it is given, unless the test refuses this registration.
    jt.onStart = [this] {
      if (refuseNextJob_) {
        // The refusal is used up at once: only the next registration fails, with exit code 1 and
        // no job file.
        refuseNextJob_ = false;
        fakes_.processes.started.last()->exitCode = 1;
        return;
      }
      // What follows the last " /saj " on the command line is the job's file name; tasks_ already
      // ends with a slash.
      QFile job(tasks_ +
                fakes_.processes.commandLines.last().section(QStringLiteral(" /saj "), -1));
      ASSERT_TRUE(job.open(QIODevice::WriteOnly));
    };
    fakes_.processes.Script(QStringLiteral("jt.exe"), jt);
    QString error;
    guide_ = GuideDatabase::Open(dir_.filePath(QStringLiteral("guide")),
                                 GuideDatabase::Mode::Create, &error);
    ASSERT_NE(guide_, nullptr) << error.toStdString();
  }

  // Every programme has the title "Series", so one favourite of that name finds them all. Start
  // and stop are seconds since the epoch, as On24th gives them.
  static GuideProgramme Series(const char* channel, qint64 start, qint64 stop,
                               const char* subTitle = "") {
    GuideProgramme programme;
    programme.channel = QString::fromLatin1(channel);
    programme.title = QStringLiteral("Series");
    programme.subTitle = QString::fromLatin1(subTitle);
    programme.start = start;
    programme.stop = stop;
    return programme;
  }

  AutomaticRun Run() {
    AutomaticRun run;
    QString error;
    // The run's clock stands at noon, before every programme in these tests, so none is dropped as
    // passed.
    EXPECT_TRUE(RunAutomaticFavourites(
        *guide_, scheduling_, QDateTime(QDate(2005, 12, 24), QTime(12, 0)), true, &run, &error))
        << error.toStdString();
    return run;
  }

  QStringList Jobs() const { return QDir(tasks_).entryList(QDir::Files); }

  // The order of these members matters: the paths are made from dir_, the fakes from the paths,
  // and scheduling_ from the fakes.
  QTemporaryDir dir_;
  const QString program_ = dir_.filePath(QStringLiteral("program"));
  const QString tasks_ = dir_.filePath(QStringLiteral("system/tasks/"));
  platform::FakePlatform fakes_{program_, dir_.filePath(QStringLiteral("system"))};
  ProgramScheduling scheduling_{program_, fakes_.processes, fakes_.system, fakes_.dataProtection};
  std::unique_ptr<GuideDatabase> guide_;
  bool refuseNextJob_ = false;
};

// One board: the second programme collides with the first, so it is scheduled only when the job
// tool refuses the first; the same episode on another channel likewise.
TEST_F(AutomaticRunTest, AProgrammeTheJobToolRefusesLeavesItsBoardAndEpisodeToTheNext) {
  QString error;
  ASSERT_TRUE(guide_->ImportProgrammes({Series("News 1", On24th(20, 0), On24th(20, 30), "Pilot"),
                                        Series("News 2", On24th(20, 10), On24th(20, 40), "Two"),
                                        Series("Sport", On24th(22, 0), On24th(22, 30), "Pilot")},
                                       &error));
  ASSERT_TRUE(guide_->AddFavourite(QStringLiteral("Series"), &error, true));

  // Programmes are tried by start time, so the refusal hits News 1 at 20:00.
  refuseNextJob_ = true;
  const AutomaticRun run = Run();
  QStringList scheduled;
  for (const AutomaticChoice& choice : run.scheduled) {
    scheduled << choice.candidate.programme.channel;
  }
  EXPECT_EQ(scheduled, (QStringList{"News 2", "Sport"}));
  EXPECT_TRUE(run.conflicts.isEmpty());
  EXPECT_TRUE(run.skipped.isEmpty());
  ASSERT_EQ(run.refused.size(), 1);
  EXPECT_EQ(run.refused[0].first.candidate.programme.channel, QStringLiteral("News 1"));
  // Jobs start five minutes before the programme: 20:10 becomes 200500 in the name, and 22:00
  // becomes 215500.
  EXPECT_EQ(Jobs(),
            (QStringList{"051224_200500~News_2~Series.job", "051224_215500~Sport~Series.job"}));
  // Only the two accepted jobs are remembered, not the refused one.
  EXPECT_EQ(guide_->AutomaticTasks(&error).value().size(), 2);

  // The next run makes nothing new: the first's episode is recorded on the third channel.
  const AutomaticRun again = Run();
  EXPECT_TRUE(again.scheduled.isEmpty());
  EXPECT_TRUE(again.refused.isEmpty());
  // The refusal was used up in the first run, so a further registration would show here as a third
  // file.
  EXPECT_EQ(Jobs().size(), 2);
}

TEST_F(AutomaticRunTest, AProgrammeOnAChannelThatIsNoPresetTakesNoBoard) {
  QString error;
  // Channel X overlaps News 1 and starts first. Had it taken the board, News 1 would be in
  // conflict.
  ASSERT_TRUE(guide_->ImportProgrammes({Series("Channel X", On24th(19, 55), On24th(20, 30)),
                                        Series("News 1", On24th(20, 0), On24th(20, 30))},
                                       &error));
  ASSERT_TRUE(guide_->AddFavourite(QStringLiteral("Series"), &error, true));

  const AutomaticRun run = Run();
  ASSERT_EQ(run.scheduled.size(), 1);
  EXPECT_EQ(run.scheduled[0].candidate.programme.channel, QStringLiteral("News 1"));
  EXPECT_TRUE(run.conflicts.isEmpty());
  ASSERT_EQ(run.refused.size(), 1);
  EXPECT_EQ(run.refused[0].second, QString(kChannelNotFoundMessage));
  EXPECT_EQ(guide_->AutomaticTasks(&error).value().size(), 1);
  // With the default extra minutes, as automatic tasks record.
  EXPECT_EQ(Jobs(), QStringList{QStringLiteral("051224_195500~News_1~Series.job")});
}

}  // namespace
}  // namespace orvex::cffav
