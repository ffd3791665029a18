/*
 * Checks how the words of a command line become an invocation: an action, its value, the folders
 * and the limits. Without an action word, the two folders alone mean an export. ParseArguments
 * returns either an invocation or nothing, and in the second case leaves the reason in the error
 * text, so the tests for good input print that text when they fail and the refusals search it.
 */
#include "command_line.h"

#include <gtest/gtest.h>

#include <vector>

namespace orvex::cffav {
namespace {

// Each item is one argument as the program would receive it, so a blank inside an item does not
// split it.
QStringList Words(const std::vector<const char*>& words) {
  QStringList list;
  for (const char* word : words) list.append(QString::fromUtf8(word));
  return list;
}

TEST(CommandLineTest, TheRecordersExportCommandLine) {
  QString error;
  const auto invocation =
      ParseArguments(Words({"-cf:/home/u/guide", "-wc:/opt/OrvexStart"}), &error);
  ASSERT_TRUE(invocation.has_value()) << error.toStdString();
  EXPECT_EQ(invocation->action, Action::Export);
  EXPECT_EQ(invocation->guideFolder, QStringLiteral("/home/u/guide"));
  EXPECT_EQ(invocation->exportFolder, QStringLiteral("/opt/OrvexStart"));
}

// A caller that does not quote its paths has them split at blanks. Words that follow a folder and
// begin no new option are joined to it with one blank, so My, TV, Guide gives My TV Guide.
TEST(CommandLineTest, FoldersWithBlanksArriveInPiecesAndAreJoined) {
  QString error;
  const auto invocation = ParseArguments(
      Words({"-cf:/home/u/My", "TV", "Guide", "-wc:/home/u/Orvex", "Start"}), &error);
  ASSERT_TRUE(invocation.has_value()) << error.toStdString();
  EXPECT_EQ(invocation->guideFolder, QStringLiteral("/home/u/My TV Guide"));
  EXPECT_EQ(invocation->exportFolder, QStringLiteral("/home/u/Orvex Start"));
}

TEST(CommandLineTest, ActionsTakeTheirValue) {
  QString error;
  auto invocation = ParseArguments(Words({"--import-xmltv", "/tmp/a b.xml", "-cf:/g"}), &error);
  ASSERT_TRUE(invocation.has_value()) << error.toStdString();
  EXPECT_EQ(invocation->action, Action::ImportXmltv);
  EXPECT_EQ(invocation->argument, QStringLiteral("/tmp/a b.xml"));
  EXPECT_EQ(invocation->guideFolder, QStringLiteral("/g"));

  // The folder may come before the action as well as after it, and the comma and asterisk of the
  // pattern arrive untouched.
  invocation = ParseArguments(Words({"-cf:/g", "--add-favourite", "Tom, Jerry*"}), &error);
  ASSERT_TRUE(invocation.has_value());
  EXPECT_EQ(invocation->action, Action::AddFavourite);
  EXPECT_EQ(invocation->argument, QStringLiteral("Tom, Jerry*"));
  EXPECT_FALSE(invocation->everyTime);

  invocation =
      ParseArguments(Words({"--add-favourite", "Tatort", "--every-time", "-cf:/g"}), &error);
  ASSERT_TRUE(invocation.has_value()) << error.toStdString();
  EXPECT_EQ(invocation->argument, QStringLiteral("Tatort"));
  EXPECT_TRUE(invocation->everyTime);

  invocation = ParseArguments(Words({"--schedule-favourites", "-cf:/g"}), &error);
  ASSERT_TRUE(invocation.has_value()) << error.toStdString();
  EXPECT_EQ(invocation->action, Action::ScheduleFavourites);

  invocation = ParseArguments(Words({"--list-favourites", "-cf:/g"}), &error);
  ASSERT_TRUE(invocation.has_value());
  EXPECT_EQ(invocation->action, Action::ListFavourites);

  // Making a sample is accepted without -cf:, unlike the other actions tried here, which work on a
  // guide.
  invocation =
      ParseArguments(Words({"--make-sample", "s.xml", "--days", "14", "--channels", "50"}), &error);
  ASSERT_TRUE(invocation.has_value()) << error.toStdString();
  EXPECT_EQ(invocation->action, Action::MakeSample);
  EXPECT_EQ(invocation->argument, QStringLiteral("s.xml"));
  EXPECT_EQ(invocation->days, 14);
  EXPECT_EQ(invocation->channels, 50);

  // A grabber command is one word, options of its own included.
  invocation = ParseArguments(
      Words({"--set-grabber", "tv_grab_fi --days 7", "--time-limit", "600", "-cf:/g"}), &error);
  ASSERT_TRUE(invocation.has_value()) << error.toStdString();
  EXPECT_EQ(invocation->action, Action::SetGrabber);
  EXPECT_EQ(invocation->argument, QStringLiteral("tv_grab_fi --days 7"));
  EXPECT_EQ(invocation->timeLimitSeconds, 600);
  // A limit that was not given stays unset and is not filled with a number, so the two cases can
  // be told apart.
  EXPECT_EQ(invocation->sizeLimitMegabytes, std::nullopt);

  invocation = ParseArguments(Words({"--grab", "--size-limit", "64", "-cf:/g"}), &error);
  ASSERT_TRUE(invocation.has_value()) << error.toStdString();
  EXPECT_EQ(invocation->action, Action::Grab);
  EXPECT_EQ(invocation->sizeLimitMegabytes, 64);

  invocation = ParseArguments(Words({"--map-channel", "ard.de=Das Erste HD", "-cf:/g"}), &error);
  ASSERT_TRUE(invocation.has_value()) << error.toStdString();
  EXPECT_EQ(invocation->action, Action::MapChannel);
  EXPECT_EQ(invocation->argument, QStringLiteral("ard.de=Das Erste HD"));
}

TEST(CommandLineTest, NoArgumentsAsksForHelp) {
  QString error;
  const auto invocation = ParseArguments({}, &error);
  ASSERT_TRUE(invocation.has_value());
  EXPECT_EQ(invocation->action, Action::Help);
}

// The reason is a part of the expected message, not all of it, so the wording around it may
// change.
struct RefusedCase {
  std::vector<const char*> words;
  const char* reason;
};

TEST(CommandLineTest, RefusesWithAReason) {
  // The limits are tried just outside their ranges: 0 seconds, and 4097 megabytes where 4096 is
  // the most. In the --presets case the folder word is taken as the value of --presets, so the
  // complaint is about the guide folder and not about a value.
  const RefusedCase cases[] = {
      {{"-wc:/x"}, "no guide folder"},
      {{"-cf:", "-wc:/x"}, "no guide folder"},
      {{"-cf:/g"}, "-wc:"},
      {{"--import-xmltv"}, "needs a value"},
      {{"--import-xmltv", "a.xml"}, "no guide folder"},
      {{"--list-favourites", "--add-favourite", "A", "-cf:/g"}, "one of the actions"},
      {{"--frobnicate", "-cf:/g"}, "unknown argument"},
      {{"--make-sample", "s.xml", "--days", "0"}, "needs a number"},
      {{"--make-sample", "s.xml", "--channels"}, "needs a number"},
      {{"--grab"}, "no guide folder"},
      {{"--grab", "--time-limit", "0", "-cf:/g"}, "from 1 to 86400"},
      {{"--grab", "--size-limit", "4097", "-cf:/g"}, "from 1 to 4096"},
      {{"--install-timer", "--remove-timer", "-cf:/g"}, "one of the actions"},
      {{"--presets", "-cf:/g"}, "no guide folder"},
      {{"--list-favourites", "--every-time", "-cf:/g"}, "with --add-favourite only"},
      {{"--schedule-favourites"}, "no guide folder"},
  };
  for (const RefusedCase& c : cases) {
    // Declared anew for each case, so that a reason left by the case before cannot satisfy this
    // one.
    QString error;
    EXPECT_FALSE(ParseArguments(Words(c.words), &error).has_value()) << c.reason;
    EXPECT_TRUE(error.contains(QString::fromUtf8(c.reason))) << error.toStdString();
  }
}

}  // namespace
}  // namespace orvex::cffav
