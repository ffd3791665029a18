#include "automatic_favourites.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "core/ini_file.h"
#include "platform/fake/fake_platform.h"

namespace orvex::cffav {
namespace {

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
  run.favourites = 3;
  run.scheduled = {Choice("Tatort", "Tatort"), Choice("Tatort", "Tatort", "News 2"),
                   Choice("Polizeiruf 110", "Polizeiruf*")};
  AutomaticChoice conflict = Choice("Tatort", "Tatort", "Sport", AutomaticDecision::Conflict);
  conflict.collidesWith = {{QStringLiteral("Film"), QStringLiteral("Movies"),
                            QDateTime(QDate(2005, 12, 24), QTime(20, 0)),
                            QDateTime(QDate(2005, 12, 24), QTime(21, 45)), true}};
  run.conflicts = {conflict};
  run.skipped = {Choice("Tatort", "Tatort", "News 1", AutomaticDecision::AlreadyScheduled),
                 Choice("Tatort", "Tatort", "News 1", AutomaticDecision::AlreadyScheduled),
                 Choice("Tatort", "Tatort", "News 1", AutomaticDecision::SameEpisode)};
  run.refused = {{Choice("Tatort", "Tatort", "Arte"), QStringLiteral("Channel not found.")},
                 {Choice("Tatort", "Tatort", "3sat"), QStringLiteral("Channel not found.")}};
  EXPECT_EQ(AutomaticReport(run).toStdString(),
            "3 recordings scheduled for 2 favourites; 1 in conflict: \"Tatort\" (Sport, "
            "2005-12-24 20:15) collides with \"Film\" (Movies, 2005-12-24 20:00-21:45)\n"
            "Skipped: 2 already scheduled, 1 the same episode as another recording\n"
            "Not scheduled: \"Tatort\" (Arte, 2005-12-24 20:15) and 1 more: Channel not found.\n");
}

TEST(AutomaticReportTest, NothingWithoutAFavouriteThatRecordsItself) {
  EXPECT_TRUE(AutomaticReport({}).isEmpty());
  AutomaticRun run;
  run.favourites = 1;
  EXPECT_EQ(AutomaticReport(run), QStringLiteral("0 recordings scheduled for 0 favourites\n"));
}

// Seconds since the epoch of 2005-12-24 at that local time.
qint64 On24th(int hour, int minute) {
  return QDateTime(QDate(2005, 12, 24), QTime(hour, minute)).toSecsSinceEpoch();
}

TEST(AutomaticRunTest, AProgrammeOnAChannelThatIsNoPresetTakesNoBoard) {
  QTemporaryDir dir;
  const QString program = dir.filePath(QStringLiteral("program"));
  const QString tasks = dir.filePath(QStringLiteral("system/tasks/"));
  ASSERT_TRUE(QDir().mkpath(program + QStringLiteral("/inf")) && QDir().mkpath(tasks));
  ASSERT_TRUE(QFile::copy(QStringLiteral(ORVEXREC_SHIPPED_INI), program + "/Orvex.ini"));
  ASSERT_TRUE(IniFile(program + QStringLiteral("/Orvex Start.ini"))
                  .Write(QStringLiteral("Orvex"), QStringLiteral("RecordingTool"),
                         program + QStringLiteral("/OrvexRec")));
  platform::FakePlatform fakes(program, dir.filePath(QStringLiteral("system")));
  platform::FakeProgram jt;
  jt.onStart = [&] {
    QFile job(tasks + fakes.processes.commandLines.last().section(QStringLiteral(" /saj "), -1));
    ASSERT_TRUE(job.open(QIODevice::WriteOnly));
  };
  fakes.processes.Script(QStringLiteral("jt.exe"), jt);
  ProgramScheduling scheduling(program, fakes.processes, fakes.system, fakes.dataProtection);

  QString error;
  const auto guide = GuideDatabase::Open(dir.filePath(QStringLiteral("guide")),
                                         GuideDatabase::Mode::Create, &error);
  ASSERT_NE(guide, nullptr) << error.toStdString();
  const auto series = [](const char* channel, qint64 start) {
    GuideProgramme programme;
    programme.channel = QString::fromLatin1(channel);
    programme.title = QStringLiteral("Series");
    programme.start = start;
    programme.stop = On24th(20, 30);
    return programme;
  };
  ASSERT_TRUE(guide->ImportProgrammes(
      {series("Channel X", On24th(19, 55)), series("News 1", On24th(20, 0))}, &error));
  ASSERT_TRUE(guide->AddFavourite(QStringLiteral("Series"), &error, true));

  AutomaticRun run;
  ASSERT_TRUE(RunAutomaticFavourites(
      *guide, scheduling, QDateTime(QDate(2005, 12, 24), QTime(12, 0)), true, &run, &error))
      << error.toStdString();
  ASSERT_EQ(run.scheduled.size(), 1);
  EXPECT_EQ(run.scheduled[0].candidate.programme.channel, QStringLiteral("News 1"));
  EXPECT_TRUE(run.conflicts.isEmpty());
  ASSERT_EQ(run.refused.size(), 1);
  EXPECT_EQ(run.refused[0].second, QString(kChannelNotFoundMessage));
  EXPECT_EQ(guide->AutomaticTasks(&error).value().size(), 1);
  // With the default extra minutes, as automatic tasks record.
  EXPECT_EQ(QDir(tasks).entryList(QDir::Files),
            QStringList{QStringLiteral("051224_195500~News_1~Series.job")});
}

}  // namespace
}  // namespace orvex::cffav
