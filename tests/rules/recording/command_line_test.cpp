/*
 * Tests how a recording request becomes the recording tool's parameters and its target file, and
 * the texts around them. The file path is built first from folder, request and start time, then
 * stored in the request, from which BuildToolParams composes the options. Further tests cover the
 * folder, the end time, the overwrite question and the failure text. The start time is fixed, so
 * the expected strings can be written out in full.
 */
#include "rules/recording/command_line.h"

#include <gtest/gtest.h>

namespace orvex {
namespace {

// Appears in the file names as 051224_201500.
const QDateTime kStart(QDate(2005, 12, 24), QTime(20, 15, 0));

RecordingRequest Request(RecordingMode mode, int source, const char* channel, const char* profile,
                         const char* limit, const char* progName, int format) {
  RecordingRequest request;
  request.Mode = mode;
  request.SourceIndex = source;
  request.Channel = QString::fromUtf8(channel);
  request.Profile = QString::fromUtf8(profile);
  request.LimitSecs = QString::fromUtf8(limit);
  request.ProgName = QString::fromUtf8(progName);
  request.FileNameFormat = format;
  return request;
}

// Takes the request by value, so a test can go on using its own copy. The path must be set before
// the parameters are built, since -startr takes it from RecordFile.
QString Params(RecordingRequest request, const QString& folder = QStringLiteral("/rec/")) {
  request.RecordFile = RecordFilePath(folder, request, kStart);
  return BuildToolParams(request);
}

TEST(ToolParamsTest, TheThreeWorkedExamples) {
  // Source 0 names its preset with -p; inputs 1 and 2 give -c254 and -c255 instead.
  RecordingRequest limited = Request(RecordingMode::Limited, 0, "News", "DVD", "3600", "Film", 0);
  EXPECT_EQ(
      Params(limited),
      QStringLiteral("-pNews -limit:3600 -profile:DVD -startr:/rec/051224_201500~News~Film.mpg"));

  // Both fields are needed: the board index alone adds no option, as a case in the next test
  // shows.
  limited.MultipleCards = true;
  limited.BoardIndex = 2;
  EXPECT_EQ(Params(limited), QStringLiteral("-pNews -limit:3600 -profile:DVD "
                                            "-startr:/rec/051224_201500~News~Film.mpg -board:2"));

  // The profile "(default)" gives no -profile option, and the empty programme name becomes
  // "(no_name)" in the file name.
  const RecordingRequest oneTouch =
      Request(RecordingMode::OneTouch, 1, "News", "(default)", "0", "", 1);
  EXPECT_EQ(Params(oneTouch),
            QStringLiteral("-c254 -startr:/rec/(no_name)~Composite~051224_201500.mpg"));
}

// A limit is written only for a limited request whose text is not "0", and then unchanged, as with
// 90.5. An unknown source gives no option at all, so that result begins with the blank that stands
// before -startr.
TEST(ToolParamsTest, OtherRequests) {
  const struct {
    const char* what;
    RecordingRequest request;
    const char* params;
  } cases[] = {
      {"preset with a blank, unquoted, and extra parameters before the start option",
       [] {
         RecordingRequest r =
             Request(RecordingMode::Unlimited, 0, "Sport 1", "(default)", "3600", "Match", 2);
         r.AddParams = QStringLiteral("-x -y");
         return r;
       }(),
       "-pSport 1 -x -y -startr:/rec/Sport 1~Match~051224_201500.mpg"},
      {"a limited request of 0 seconds gets no limit",
       Request(RecordingMode::Limited, 2, "", "VCD", "0", "", 0),
       "-c255 -profile:VCD -startr:/rec/051224_201500~S-Video~(no_name).mpg"},
      {"one-touch never gets a limit",
       Request(RecordingMode::OneTouch, 0, "News", "(default)", "3600", "", 0),
       "-pNews -startr:/rec/051224_201500~News~(no_name).mpg"},
      {"the limit is the field's text as it stands",
       Request(RecordingMode::Limited, 0, "News", "(default)", "90.5", "", 0),
       "-pNews -limit:90.5 -startr:/rec/051224_201500~News~(no_name).mpg"},
      {"an unknown source and format leave their parts empty",
       Request(RecordingMode::Unlimited, 3, "News", "(default)", "", "", 3), " -startr:/rec/.mpg"},
      {"board choice without several boards is left out",
       [] {
         RecordingRequest r = Request(RecordingMode::Unlimited, 1, "", "(default)", "", "", 0);
         r.BoardIndex = 3;
         return r;
       }(),
       "-c254 -startr:/rec/051224_201500~Composite~(no_name).mpg"},
  };
  for (const auto& c : cases) EXPECT_EQ(Params(c.request), QString::fromUtf8(c.params)) << c.what;
}

TEST(ToolParamsTest, BoardOptionForEachBoard) {
  // The option brings its own leading blank, so it can be appended as it is, and an empty result
  // leaves no stray blank. Indexes 0 to 4 are accepted.
  EXPECT_EQ(BoardOption(true, 0), QStringLiteral(" -board:0"));
  EXPECT_EQ(BoardOption(true, 4), QStringLiteral(" -board:4"));
  EXPECT_EQ(BoardOption(true, 5), QString());
  EXPECT_EQ(BoardOption(true, -1), QString());
  EXPECT_EQ(BoardOption(false, 2), QString());
}

TEST(RecordingFolderTest, EndsInOneSeparator) {
  EXPECT_EQ(RecordingFolder(QStringLiteral("/rec")), QStringLiteral("/rec/"));
  EXPECT_EQ(RecordingFolder(QStringLiteral("/rec/")), QStringLiteral("/rec/"));
  // No folder chosen: the root.
  EXPECT_EQ(RecordingFolder(QString()), QStringLiteral("/"));
}

TEST(RecordingEndTest, ALimitPastMidnightEndsOnTheNextDay) {
  // 23:30 plus 3600 seconds is 00:30, so the date has to move on as well.
  const QDateTime end = RecordingEnd(QTime(23, 30, 0), 3600);
  EXPECT_EQ(end.time(), QTime(0, 30, 0));
  // Only a time of day goes in, so the day is checked against the end of a recording of 0 seconds
  // rather than a fixed date.
  EXPECT_EQ(RecordingEnd(QTime(23, 30, 0), 0).daysTo(end), 1);
  EXPECT_EQ(RecordingEnd(QTime(20, 0, 0), 90).time(), QTime(20, 1, 30));
}

// Format 0 puts the stamp first, 1 the programme and 2 the channel; the stamp comes last in 1 and
// 2. A format outside that range leaves just the extension.
TEST(RecordFileNameTest, OrdersThePartsByTheFileNameFormat) {
  const QString stamp = QStringLiteral("051224_201000");
  const struct {
    int format;
    const char* file;
  } cases[] = {
      {0, "051224_201000~News~News: Night/Edition.mpg"},
      {1, "News: Night/Edition~News~051224_201000.mpg"},
      {2, "News~News: Night/Edition~051224_201000.mpg"},
      {3, ".mpg"},
      {-1, ".mpg"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(RecordFileName(c.format, stamp, 0, QStringLiteral("News"),
                             QStringLiteral("News: Night/Edition")),
              QString::fromLatin1(c.file))
        << c.format;
  }
}

TEST(RecordFileNameTest, NamesTheInputsAndAMissingProgramme) {
  // The channel name counts only for source 0. The two other inputs have fixed names, and an
  // unknown source gives an empty text.
  EXPECT_EQ(ChannelText(0, QStringLiteral("Sport 1")), u"Sport 1");
  EXPECT_EQ(ChannelText(1, QStringLiteral("Sport 1")), u"Composite");
  EXPECT_EQ(ChannelText(2, QStringLiteral("Sport 1")), u"S-Video");
  EXPECT_EQ(ChannelText(3, QStringLiteral("Sport 1")), u"");
  EXPECT_EQ(ProgrammeText(QString()), u"(no_name)");
  EXPECT_EQ(ProgrammeText(QStringLiteral("Film")), u"Film");
}

TEST(OverwriteQuestion, AsksWithoutIconWithNoAsTheDefault) {
  const platform::MessageBoxRequest question = OverwriteQuestion(platform::MessageIcon::None);
  EXPECT_EQ(question.text, u"File already exists. Overwrite?");
  EXPECT_EQ(question.buttons, platform::MessageButtons::YesNo);
  EXPECT_EQ(question.icon, platform::MessageIcon::None);
  // With No as the default, confirming without choosing keeps the existing file.
  EXPECT_EQ(question.defaultButton, platform::MessageAnswer::No);
}

// The output is split at both CR and LF, and the last line that is not blank is used. In the final
// case the progress text 12% is passed over, and each escape character in the chosen line turns
// into a blank.
TEST(RecordingFailedTextTest, CarriesTheToolsLastLineOnItsStandardError) {
  // Stands alone, without a colon, when the output is empty or holds only blank lines.
  const QString prefix =
      QStringLiteral("Recording failed: the recording tool ended with exit code 1");
  const struct {
    const char* errorOutput;
    QString expected;
  } cases[] = {
      {"", prefix},
      {"\n \r\n", prefix},
      {"ffmpeg: warning\nOrvexRec: cannot write /rec/a.mpg: No space left on device\n",
       prefix + ": OrvexRec: cannot write /rec/a.mpg: No space left on device"},
      // Progress lines end in a bare CR; a control character never splits the log line.
      {"OrvexRec: no lock\r12%\rOrvexRec: the \x1b[1mtuner\x1b[0m is busy\r",
       prefix + ": OrvexRec: the  [1mtuner [0m is busy"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.errorOutput);
    EXPECT_EQ(RecordingFailedText(1, QString::fromUtf8(c.errorOutput)), c.expected);
  }
}

}  // namespace
}  // namespace orvex
