/*
 * Checks the texts and command lines for the manual, the about box, the home page, the player and
 * the guide. The command lines follow the Windows quoting rules, so most tests here split the
 * built line again with SplitWindowsCommandLine and compare the arguments. What counts is that a
 * folder or file name comes back unchanged as one argument, whatever blanks, quotes or backslashes
 * it has.
 */
#include "rules/extras/outside_programs.h"

#include <gtest/gtest.h>

#include <QRegularExpression>

#include "core/app_paths.h"
#include "core/version.h"
#include "platform/command_line.h"

namespace orvex {
namespace {

using platform::SplitWindowsCommandLine;

TEST(ManualTest, TheManualLiesInTheProgramFolder) {
  const AppPaths paths =
      AppPaths::ForFolders(QStringLiteral("/home/u/Orvex Start"), QStringLiteral("/sys"));
  EXPECT_EQ(ManualPath(paths), QStringLiteral("/home/u/Orvex Start/manual/manual.htm"));
  EXPECT_EQ(ManualNotFoundText(ManualPath(paths)),
            QStringLiteral("File not found: /home/u/Orvex Start/manual/manual.htm"));
}

TEST(AboutTextTest, NameAndVersionOnTheFirstLineTheNoticeOnTheSecond) {
  const QStringList lines = AboutText().split(QLatin1Char('\n'));
  // The lines are indexed below, so a wrong number of them has to end the test here.
  ASSERT_EQ(lines.size(), 2);
  EXPECT_EQ(lines[0], QStringLiteral("Orvex Start ") + QLatin1String(kProductVersion));
  EXPECT_EQ(lines[1], QLatin1String(kLegalNotice));
  EXPECT_FALSE(lines[1].isEmpty());
  // The version is the project's: digits and dots.
  EXPECT_TRUE(QString::fromLatin1(kProductVersion)
                  .contains(QRegularExpression(QStringLiteral("^\\d+\\.\\d+(\\.\\d+)*$"))));
}

TEST(HomePageTest, IsAWebAddress) {
  EXPECT_TRUE(HomePageAddress().startsWith(QStringLiteral("https://")));
}

TEST(PreviewCommandLineTest, TheArgumentTextIsVvvAndTheFileInQuotes) {
  const QString line =
      PreviewCommandLine(QStringLiteral("/opt/VLC"), QStringLiteral("/rec/news.mpg"));
  EXPECT_EQ(line, QStringLiteral("\"/opt/VLC/vlc.exe\" -vvv \"/rec/news.mpg\""));
  EXPECT_EQ(SplitWindowsCommandLine(line),
            (QStringList{"/opt/VLC/vlc.exe", "-vvv", "/rec/news.mpg"}));
}

// One call of PreviewCommandLine, with both inputs as UTF-8, and the arguments expected after
// splitting its result.
struct PreviewCase {
  const char* vlcFolder;
  const char* recordFile;
  QStringList arguments;
};

TEST(PreviewCommandLineTest, BlanksAndOddNamesStayOneArgument) {
  // The empty record file must still give a third, empty argument, and a slash at the end of the
  // folder must not be doubled.
  const PreviewCase cases[] = {
      {"/opt/my vlc",
       "/home/u/my recordings/051224_201500~News~Late News.mpg",
       {"/opt/my vlc/vlc.exe", "-vvv", "/home/u/my recordings/051224_201500~News~Late News.mpg"}},
      // With no recording prepared in this run the file text is empty.
      {"/opt/VLC", "", {"/opt/VLC/vlc.exe", "-vvv", ""}},
      {"/opt/VLC/", "/rec/a.mpg", {"/opt/VLC/vlc.exe", "-vvv", "/rec/a.mpg"}},
      // A quote in a programme's name must not end the argument and start others.
      {"/opt/VLC",
       "/rec/The \"Big\" Show --fullscreen.mpg",
       {"/opt/VLC/vlc.exe", "-vvv", "/rec/The \"Big\" Show --fullscreen.mpg"}},
      {"/opt/VLC", "/rec/odd\\", {"/opt/VLC/vlc.exe", "-vvv", "/rec/odd\\"}},
      // Without a VLC folder the player comes from the PATH.
      {"", "/rec/a.mpg", {"vlc.exe", "-vvv", "/rec/a.mpg"}},
  };
  for (const PreviewCase& c : cases) {
    const QString line =
        PreviewCommandLine(QString::fromUtf8(c.vlcFolder), QString::fromUtf8(c.recordFile));
    EXPECT_EQ(SplitWindowsCommandLine(line), c.arguments) << line.toStdString();
  }
}

// Besides plain text this covers the escapes. A backslash before an ordinary character stays
// single, and a quote gets one in front. A backslash at the end is doubled, because a single one
// would escape the closing quote and let the argument run on.
TEST(QuoteWindowsArgumentTest, PlainTextIsOnlyEnclosed) {
  EXPECT_EQ(QuoteWindowsArgument(QStringLiteral("/rec/my news.mpg")),
            QStringLiteral("\"/rec/my news.mpg\""));
  EXPECT_EQ(QuoteWindowsArgument(QStringLiteral("a\\b")), QStringLiteral("\"a\\b\""));
  EXPECT_EQ(QuoteWindowsArgument(QStringLiteral("a\"b")), QStringLiteral("\"a\\\"b\""));
  EXPECT_EQ(QuoteWindowsArgument(QStringLiteral("a\\")), QStringLiteral("\"a\\\\\""));
}

TEST(GuideCommandLineTest, TheGuideAndItsFolderStayOneArgumentEach) {
  // The last folder has a blank, two quotes and a backslash at its end, so it needs all the
  // escapes at once. The option and the folder must also stay joined, as in -cf:/home/u/my guide.
  for (const char* folder : {"/home/u/guide", "/home/u/my guide", "/home/u/odd \"guide\"\\"}) {
    SCOPED_TRACE(folder);
    EXPECT_EQ(SplitWindowsCommandLine(GuideCommandLine(QStringLiteral("/opt/Orvex Start"),
                                                       QString::fromUtf8(folder))),
              (QStringList{"/opt/Orvex Start/OrvexGuide", QStringLiteral("-cf:") + folder}));
  }
}

}  // namespace
}  // namespace orvex
