#include "automatic_favourites.h"

#include <gtest/gtest.h>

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

}  // namespace
}  // namespace orvex::cffav
