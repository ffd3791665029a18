/*
 * Exercises BuildJob, which turns a request and its context into either a finished job or a
 * refusal with a message. NewsRequest and Context supply a matching pair that succeeds, and the
 * tests change single fields of it. Made and Refusal then unpack the result for the success and
 * the failure side. The flag for additional time has to be the same in both halves, because the
 * request carries the recording limit while the context carries the minutes that move the start.
 */
#include "rules/scheduling/add_job.h"

#include <gtest/gtest.h>

#include "job_command_line.h"
#include "rules/scheduling/safe_file_name.h"
#include "rules/scheduling/task_info_file.h"
#include "support/scheduling_fixtures.h"

namespace orvex {
namespace {

using testing::kNewsInfoFile;
using testing::SchedulingFixtureContent;

// The favourite News: Night/Edition at 2005-12-24 20:15 on the preset News, 30 minutes.
JobRequest NewsRequest(bool withAdditionalTime) {
  JobRequest request;
  request.ProfileName = QStringLiteral("DVD");
  request.ProfileIndex = 1;
  request.SourceIndex = 0;
  request.Channel = QStringLiteral("News");
  request.ChannelIndex = 7;
  // The name arrives already cleaned, with colon, blank and slash each turned into an underscore.
  // That is why the job, info and recording names below all show News__Night_Edition.
  request.ProgName = SafeFileName(QStringLiteral("News: Night/Edition"));
  request.ProgYear = QStringLiteral("2005");
  request.ProgMonth = QStringLiteral("12");
  request.ProgDay = QStringLiteral("24");
  request.ProgHour = QStringLiteral("20");
  request.ProgMinute = QStringLiteral("15");
  request.ProgSecs = QStringLiteral("1800");
  // With additional time the limit covers the programme and the minutes set in Context: 1800 + (5
  // + 10) * 60 = 2700. BuildJob gets this sum ready made, so a test that changes the minutes does
  // not change the limit.
  request.LimitSecs = withAdditionalTime ? QStringLiteral("2700") : QStringLiteral("1800");
  return request;
}

// Everything BuildJob needs to know about the machine comes in through this struct, including
// whether the ini file exists, so the tests need no real files. The folder and the password
// contain blanks on purpose, because the command line has to keep each of them in one piece.
JobContext Context(bool withAdditionalTime) {
  JobContext context;
  context.origin = 0;
  context.withAdditionalTime = withAdditionalTime;
  context.addBefore = QStringLiteral("05");
  context.addAfter = QStringLiteral("10");
  context.addParams2 = QStringLiteral("-x");
  context.multipleCards = true;
  context.boardIndex = 2;
  context.recToolIni = QStringLiteral("/opt/tool/Orvex.ini");
  context.recToolIniExists = true;
  // Knows the single profile DVD. A request for another name, such as SVCD, is therefore refused
  // as missing.
  context.profileExists = [](const QString& profile) { return profile == u"DVD"; };
  context.recordingFolder = QStringLiteral("/rec/");
  context.fileNameFormat = 0;
  context.programPath = QStringLiteral("/opt/Orvex Start/orvex-start");
  context.programFolder = QStringLiteral("/opt/Orvex Start");
  context.infoFolder = QStringLiteral("/opt/Orvex Start/inf");
  context.account = QStringLiteral("tv");
  context.password = QStringLiteral("se cret");
  return context;
}

// A refusal is recorded as a failure that does not stop the test, and an empty job is returned, so
// the checks that follow still run and fail with it. Use it where BuildJob is expected to succeed.
MadeJob Made(const JobRequest& request, const JobContext& context) {
  const JobPlan plan = BuildJob(request, context);
  if (const auto* refusal = std::get_if<JobRefusal>(&plan)) {
    ADD_FAILURE() << "refused: " << refusal->message.toStdString();
    return {};
  }
  return std::get<MadeJob>(plan);
}

// The job file's name and the tool's parameters as the info file keeps them.
QString JobName(const MadeJob& job) { return InfoLineText(job.infoLines, InfoLine::kJobName); }
QString ToolParams(const MadeJob& job) {
  return InfoLineText(job.infoLines, InfoLine::kToolParams);
}

// Gives an empty optional when the job was made, so a test can assert either outcome without
// reading the variant itself.
std::optional<JobRefusal> Refusal(const JobRequest& request, const JobContext& context) {
  const JobPlan plan = BuildJob(request, context);
  if (const auto* refusal = std::get_if<JobRefusal>(&plan)) return *refusal;
  return std::nullopt;
}

// The names carry the start as year, month, day, underscore and time with seconds. Here it is the
// moved start: 20:15 less 5 minutes gives 051224_201000.
TEST(BuildJob, MakesTheFavouriteWithAdditionalTime) {
  const MadeJob job = Made(NewsRequest(true), Context(true));
  EXPECT_EQ(JobName(job), u"051224_201000~News~News__Night_Edition.job");
  EXPECT_EQ(job.infoPath, u"/opt/Orvex Start/inf/051224_201000~News~News__Night_Edition.inf");
  EXPECT_EQ(job.recordFile, u"/rec/051224_201000~News~News__Night_Edition.mpg");
  EXPECT_EQ(ToolParams(job),
            u"-pNews -limit:2700 -profile:DVD -x -board:2 "
            u"-startr:/rec/051224_201000~News~News__Night_Edition.mpg");
  // Compares the complete info file text with the stored sample, so a change to the order or form
  // of its lines shows up here even if no other test looks at that line.
  EXPECT_EQ(TaskInfoFileContent(job.infoLines), SchedulingFixtureContent(kNewsInfoFile));
  EXPECT_EQ(job.jobCommandLine,
            u"jt.exe /sj applicationname=\"/opt/Orvex Start/orvex-start\"/sj "
            u"workingdirectory=\"/opt/Orvex Start\" parameters=\"/sched /opt/Orvex "
            u"Start/inf/051224_201000~News~News__Night_Edition.inf\" DeleteWhenDone=1 "
            u"SystemRequired=1 /ctj disabled=0 type=once startdate=12/24/2005 starttime=20:10 "
            u"/sc \"tv\" \"se cret\" /saj 051224_201000~News~News__Night_Edition.job");
}

// Feeds the built command line to the job tool's own parser. This catches quoting mistakes that a
// comparison of texts would accept: the blanks in the folder, in the info path and in the password
// must all come back in the right field.
TEST(BuildJob, TheJobToolReadsTheCommandLineBack) {
  const MadeJob job = Made(NewsRequest(true), Context(true));
  const jt::ParsedJobCommand parsed = jt::ParseJobCommandLine(job.jobCommandLine);
  ASSERT_TRUE(parsed.command) << parsed.error.toStdString();
  EXPECT_EQ(parsed.command->application, u"/opt/Orvex Start/orvex-start");
  EXPECT_EQ(parsed.command->workingDirectory, u"/opt/Orvex Start");
  EXPECT_EQ(parsed.command->parameters, QStringLiteral("/sched ") + job.infoPath);
  EXPECT_TRUE(parsed.command->deleteWhenDone);
  EXPECT_TRUE(parsed.command->systemRequired);
  EXPECT_FALSE(parsed.command->disabled);
  EXPECT_EQ(parsed.command->startDate, QDate(2005, 12, 24));
  EXPECT_EQ(parsed.command->startTime, QTime(20, 10));
  EXPECT_EQ(parsed.command->account, u"tv");
  EXPECT_EQ(parsed.command->password, u"se cret");
  EXPECT_EQ(parsed.command->jobName, JobName(job));
}

// What distinguishes one task's start from another's.
struct StartCase {
  const char* name;
  bool withAdditionalTime;
  const char* hour;
  const char* minute;
  const char* before;
  const char* limit;
  const char* jobName;
  const char* limitOption;
  const char* jtStart;     // startdate and starttime of the job tool
  const char* startLines;  // info lines 14, 16, 20 and 21
};

// The minutes before move the job's start, the stamp in its name and the start lines of the info
// file, but the task key keeps the programme's own start. With a start at 00:05 and 10 minutes
// before, the job runs on 2005-12-23 at 23:55 while its key stays 051224_000500~News.
TEST(BuildJob, StartsAtTheProgrammeStartLessTheMinutesBefore) {
  const StartCase cases[] = {
      {"with additional time", true, "20", "15", "05", "2700",
       "051224_201000~News~News__Night_Edition.job", " -limit:2700 ",
       "startdate=12/24/2005 starttime=20:10", "20:10 051224_201500~News 2005-12-24 20:10"},
      {"without additional time", false, "20", "15", "05", "1800",
       "051224_201500~News~News__Night_Edition.job", " -limit:1800 ",
       "startdate=12/24/2005 starttime=20:15", "20:15 051224_201500~News 2005-12-24 20:15"},
      {"on the previous day", true, "00", "05", "10", "2700",
       "051223_235500~News~News__Night_Edition.job", " -limit:2700 ",
       "startdate=12/23/2005 starttime=23:55", "23:55 051224_000500~News 2005-12-23 23:55"},
      {"extra minutes unused without the flag", false, "00", "05", "10", "1800",
       "051224_000500~News~News__Night_Edition.job", " -limit:1800 ",
       "startdate=12/24/2005 starttime=00:05", "00:05 051224_000500~News 2005-12-24 00:05"},
  };
  for (const StartCase& c : cases) {
    JobRequest request = NewsRequest(c.withAdditionalTime);
    request.ProgHour = QLatin1String(c.hour);
    request.ProgMinute = QLatin1String(c.minute);
    request.LimitSecs = QLatin1String(c.limit);
    JobContext context = Context(c.withAdditionalTime);
    context.addBefore = QLatin1String(c.before);
    const MadeJob job = Made(request, context);
    EXPECT_EQ(JobName(job), QLatin1String(c.jobName)) << c.name;
    // The blanks at both ends of the expected option make sure that the whole number matches, not
    // just its first digits.
    EXPECT_TRUE(ToolParams(job).contains(QLatin1String(c.limitOption))) << c.name;
    EXPECT_TRUE(job.jobCommandLine.contains(QLatin1String(c.jtStart))) << c.name;
    // Joins four info lines into one text in the order start time, task key, start date, start
    // time again, which is the order used in startLines.
    EXPECT_EQ(QStringList({InfoLineText(job.infoLines, InfoLine::kStartTime),
                           InfoLineText(job.infoLines, InfoLine::kTaskKey),
                           InfoLineText(job.infoLines, InfoLine::kStartDate),
                           InfoLineText(job.infoLines, InfoLine::kStartTimeAgain)})
                  .join(u' '),
              QLatin1String(c.startLines))
        << c.name;
    // The job name must be the last thing on the command line.
    EXPECT_TRUE(job.jobCommandLine.endsWith(QLatin1String(" /saj ") + QLatin1String(c.jobName)))
        << c.name;
  }
}

TEST(BuildJob, WritesWhatTheTaskWasMadeWith) {
  const MadeJob without = Made(NewsRequest(false), Context(false));
  // The context still says 05 and 10 here. Without the flag these minutes play no part, and the
  // info file records them as 0.
  EXPECT_EQ(InfoLineText(without.infoLines, InfoLine::kAddBefore), u"0");
  EXPECT_EQ(InfoLineText(without.infoLines, InfoLine::kAddAfter), u"0");
  EXPECT_EQ(InfoLineText(without.infoLines, InfoLine::kLimitSecs), u"1800");
  EXPECT_EQ(InfoLineText(without.infoLines, InfoLine::kEndDate) + u' ' +
                InfoLineText(without.infoLines, InfoLine::kEndTime),
            u"2005-12-24 20:45");

  JobRequest late = NewsRequest(false);
  late.ProgHour = QStringLiteral("23");
  late.ProgMinute = QStringLiteral("30");
  // The end in the info file is counted from this limit, not from the programme length, which is
  // still 1800. 23:30 plus 3600 seconds gives 00:30 on the next day, whereas 1800 would give
  // 00:00.
  late.LimitSecs = QStringLiteral("3600");
  JobContext fromMain = Context(false);
  fromMain.origin = -1;
  const MadeJob made = Made(late, fromMain);
  EXPECT_EQ(InfoLineText(made.infoLines, InfoLine::kEndDate) + u' ' +
                InfoLineText(made.infoLines, InfoLine::kEndTime),
            u"2005-12-25 00:30");
  EXPECT_EQ(InfoLineText(made.infoLines, InfoLine::kOrigin), u"-1");
}

// The placeholder (no_name) is meant for file names alone. The info line keeps the empty name, so
// whoever reads it can still tell that none was given.
TEST(BuildJob, AnEmptyProgrammeNameIsNoNameInTheNamesOnly) {
  JobRequest request = NewsRequest(false);
  request.ProgName = QString();
  const MadeJob job = Made(request, Context(false));
  EXPECT_EQ(JobName(job), u"051224_201500~News~(no_name).job");
  EXPECT_EQ(job.recordFile, u"/rec/051224_201500~News~(no_name).mpg");
  EXPECT_EQ(InfoLineText(job.infoLines, InfoLine::kProgName), u"");
}

TEST(BuildJob, TheDefaultProfileNeedsNoLookInTheToolsIniFile) {
  JobRequest request = NewsRequest(false);
  request.ProfileName = QStringLiteral("(default)");
  JobContext context = Context(false);
  int lookups = 0;
  // Counts its calls and answers no, the answer that leads to a refusal for a named profile. The
  // job must be made without asking at all.
  context.profileExists = [&](const QString&) { return ++lookups, false; };
  const MadeJob job = Made(request, context);
  EXPECT_EQ(lookups, 0);
  // The default profile adds no option to the tool's parameters, yet the info file still records
  // the choice by its name.
  EXPECT_FALSE(ToolParams(job).contains(QLatin1String("-profile")));
  EXPECT_EQ(InfoLineText(job.infoLines, InfoLine::kProfileName), u"(default)");
}

TEST(BuildJob, RefusesWithTheMessagesOfTheChecks) {
  JobContext noIni = Context(false);
  // The message starts with the path from the context, so it names the file that was looked for.
  noIni.recToolIniExists = false;
  const auto iniMissing = Refusal(NewsRequest(false), noIni);
  ASSERT_TRUE(iniMissing);
  EXPECT_EQ(iniMissing->failure, JobFailure::ToolIniMissing);
  EXPECT_EQ(iniMissing->message, u"/opt/tool/Orvex.ini not found.");

  JobRequest other = NewsRequest(false);
  other.ProfileName = QStringLiteral("SVCD");
  const auto profileMissing = Refusal(other, Context(false));
  ASSERT_TRUE(profileMissing);
  EXPECT_EQ(profileMissing->failure, JobFailure::ProfileMissing);
  EXPECT_EQ(profileMissing->message,
            u"The selected profile is not available in Orvex.ini or VARovaru.ini");
}

// With one card the option is left out, but the info file keeps the chosen index 2.
TEST(BuildJob, PutsTheBoardOptionOnlyWithSeveralCards) {
  JobContext single = Context(false);
  single.multipleCards = false;
  const MadeJob job = Made(NewsRequest(false), single);
  EXPECT_FALSE(ToolParams(job).contains(QLatin1String("-board")));
  EXPECT_EQ(InfoLineText(job.infoLines, InfoLine::kBoardIndex), u"2");

  // Boards 0 to 4 get the option and 5 gets none. Since the expected text runs on into -startr:,
  // the option must also stand directly before the recording file.
  for (int board = 0; board <= 5; ++board) {
    JobContext context = Context(false);
    context.boardIndex = board;
    const QString params = ToolParams(Made(NewsRequest(false), context));
    const QString option = QStringLiteral(" -board:%1 -startr:").arg(board);
    EXPECT_EQ(params.contains(option), board < 5) << board;
  }
}

// An input other than the tuner replaces the channel both in the job name and at the front of the
// parameters, where -c254 or -c255 stands instead of -pNews. The task key still uses the channel
// field, so it stays the same for each of the inputs tried here.
TEST(BuildJob, NamesTheOtherInputsButKeysTheChannelField) {
  const struct {
    int source;
    const char* option;
    const char* jobName;
  } cases[] = {
      {1, "-c254 -limit:1800", "051224_201500~Composite~News__Night_Edition.job"},
      {2, "-c255 -limit:1800", "051224_201500~S-Video~News__Night_Edition.job"},
  };
  for (const auto& c : cases) {
    JobRequest request = NewsRequest(false);
    request.SourceIndex = c.source;
    const MadeJob job = Made(request, Context(false));
    EXPECT_TRUE(ToolParams(job).startsWith(QLatin1String(c.option))) << c.source;
    EXPECT_EQ(JobName(job), QLatin1String(c.jobName));
    EXPECT_EQ(InfoLineText(job.infoLines, InfoLine::kTaskKey), u"051224_201500~News");
  }
}

// Outer blanks are dropped everywhere. Inner ones stay in the parameters and the task key, as in
// "Sport 1", and become underscores in the job name, as in Sport_1.
TEST(BuildJob, TrimsTheRequestsTextsAndCleansOnlyTheJobName) {
  JobRequest request = NewsRequest(false);
  request.Channel = QStringLiteral(" Sport 1 ");
  request.ProgName = QStringLiteral(" Match: A/B ");
  JobContext context = Context(false);
  context.origin = kOriginMainWindow;
  // Without extra parameters and with a single card nothing may stand between the profile and
  // -startr:, not even a second blank, since the parameters are compared whole.
  context.addParams2 = QString();
  context.multipleCards = false;
  const MadeJob job = Made(request, context);
  EXPECT_EQ(JobName(job), u"051224_201500~Sport_1~Match__A_B.job");
  EXPECT_EQ(
      ToolParams(job),
      u"-pSport 1 -limit:1800 -profile:DVD -startr:/rec/051224_201500~Sport 1~Match: A/B.mpg");
  EXPECT_EQ(InfoLineText(job.infoLines, InfoLine::kProgName), u"Match: A/B");
  EXPECT_EQ(InfoLineText(job.infoLines, InfoLine::kTaskKey), u"051224_201500~Sport 1");
}

TEST(BuildJob, CleansQuotesAndBarsFromTheNamesAndRefusesWhatTheParametersCannotCarry) {
  // A guide title keeps its characters in line 5; every name made from it is cleaned.
  JobRequest guide = NewsRequest(false);
  guide.ProgName = QStringLiteral("The \"Late\" Show <A|B>");
  JobContext favourites = Context(false);
  favourites.origin = kOriginFavourites;
  const MadeJob late = Made(guide, favourites);
  // Each replaced character gives one underscore, without merging neighbours: the blank and the
  // quote before Late become two, and so do the quote and the blank after it.
  EXPECT_EQ(JobName(late), u"051224_201500~News~The__Late__Show__A_B_.job");
  EXPECT_TRUE(late.infoPath.endsWith(u"/051224_201500~News~The__Late__Show__A_B_.inf"));
  EXPECT_TRUE(
      ToolParams(late).endsWith(u" -startr:/rec/051224_201500~News~The__Late__Show__A_B_.mpg"))
      << ToolParams(late).toStdString();
  EXPECT_EQ(InfoLineText(late.infoLines, InfoLine::kProgName), u"The \"Late\" Show <A|B>");

  // A name typed in the main window names its recording file as typed: a quote there, or a
  // control character anywhere, cannot be carried.
  JobContext mainWindow = Context(false);
  mainWindow.origin = kOriginMainWindow;
  for (const char* name : {"Say \"Cheese\"", "Line\nBreak", "Tab\tStop", "Bell\x07", "Del\x7f"}) {
    JobRequest request = NewsRequest(false);
    request.ProgName = QString::fromLatin1(name);
    const auto refusal = Refusal(request, mainWindow);
    ASSERT_TRUE(refusal) << name;
    EXPECT_EQ(refusal->failure, JobFailure::UnsafeName) << name;
    EXPECT_EQ(refusal->message,
              u"Could not add the task. The program or channel name contains a double quote or a "
              u"control character, which the recording tool's parameters cannot carry.");
  }
  // Angle brackets and bars do not break the parameters, so a typed name that contains them is
  // accepted.
  for (const char* name : {"A<B", "A>B", "A|B"}) {
    JobRequest request = NewsRequest(false);
    request.ProgName = QString::fromLatin1(name);
    EXPECT_FALSE(Refusal(request, mainWindow)) << name;
  }
  // Cleaning does not help against a line break: it is refused for a favourite too, although
  // quotes in a favourite's title were replaced above.
  JobRequest control = NewsRequest(false);
  control.ProgName = QStringLiteral("Line\nBreak");
  EXPECT_TRUE(Refusal(control, favourites));
  // A quote in the channel is not cleaned away as one in the title is, because the tool needs the
  // preset's exact name to find it.
  JobRequest channel = NewsRequest(false);
  channel.Channel = QStringLiteral("A\"B");
  EXPECT_TRUE(Refusal(channel, favourites));
  // The other input's name stands for the channel in the job name and the parameters.
  channel.SourceIndex = 1;
  EXPECT_FALSE(Refusal(channel, favourites));
  // Shows what cleaning leaves alone: the accented letter, the tilde, the ampersand and the
  // exclamation mark stay. Blanks and the percent sign become underscores, so "50% &" turns into
  // "50__&".
  JobRequest accented = NewsRequest(false);
  accented.ProgName = QStringLiteral("Caf\u00e9 ~ 50% & more!");
  EXPECT_EQ(JobName(Made(accented, Context(false))),
            u"051224_201500~News~Caf\u00e9_~_50__&_more!.job");
}

// The channel is passed without quotes, so the tool has to tell from the words alone where the
// name ends. A name that contains one of the tool's options as a word, or blanks that could get
// lost, is refused with its reason instead of being cut short.
TEST(BuildJob, CarriesTheWholeChannelNameOrRefusesIt) {
  JobRequest iptv = NewsRequest(false);
  iptv.Channel = QStringLiteral("Das Erste HD (1080p) (Geo-blocked)");
  EXPECT_TRUE(ToolParams(Made(iptv, Context(false)))
                  .startsWith(u"-pDas Erste HD (1080p) (Geo-blocked) -limit:1800"));

  const struct {
    QString channel;
    QString reason;
  } refused[] = {
      {QString(101, 'x'), QStringLiteral("it is longer than 100 characters")},
      {QStringLiteral("Kino -stopr"),
       QStringLiteral("its word \"-stopr\" is an option of the recording tool")},
      {QStringLiteral("Film -limit:2"),
       QStringLiteral("its word \"-limit:2\" is an option of the recording tool")},
      {QStringLiteral("A -profile:x"),
       QStringLiteral("its word \"-profile:x\" is an option of the recording tool")},
      {QStringLiteral("A -startr:/x"),
       QStringLiteral("its word \"-startr:/x\" is an option of the recording tool")},
      {QStringLiteral("A -board:1"),
       QStringLiteral("its word \"-board:1\" is an option of the recording tool")},
      {QStringLiteral("A -c254"),
       QStringLiteral("its word \"-c254\" is an option of the recording tool")},
      {QStringLiteral("Sport  1"),
       QStringLiteral("it begins or ends with a blank or holds two blanks in a row")},
      {QStringLiteral("Sport\t1"),
       QStringLiteral("it holds a double quote or a control character")},
  };
  for (const auto& [channel, reason] : refused) {
    JobRequest request = NewsRequest(false);
    request.Channel = channel;
    const auto refusal = Refusal(request, Context(false));
    ASSERT_TRUE(refusal) << channel.toStdString();
    EXPECT_EQ(refusal->failure, JobFailure::ChannelNotPassable);
    // The message shows at most 100 characters of the name followed by an ellipsis. Among these
    // cases that applies to the one with 101 characters.
    const QString shown = channel.size() > 100 ? QString(100, 'x') + QChar(0x2026) : channel;
    EXPECT_EQ(refusal->message,
              QStringLiteral("Could not add the task. The channel name \"") + shown +
                  QStringLiteral("\" cannot be handed to the recording tool whole: ") + reason +
                  QStringLiteral(". Please, rename the preset in Orvex.ini."));
  }
  // Words that only look like options stay; another input does not use the name at all.
  for (const char* channel : {"Kino -pilot", "A -stop", "A-limit:2", "A -c2540"}) {
    // None of these is an option in its own right: -pilot only begins like -p, -stop is shorter
    // than -stopr, -limit:2 is joined to the A before it, and -c2540 goes on after -c254.
    JobRequest request = NewsRequest(false);
    request.Channel = QString::fromLatin1(channel);
    EXPECT_FALSE(Refusal(request, Context(false))) << channel;
  }
  JobRequest composite = NewsRequest(false);
  composite.Channel = QStringLiteral("Kino -stopr");
  composite.SourceIndex = 1;
  EXPECT_FALSE(Refusal(composite, Context(false)));
}

// Covers days missing from the month or year, such as 2005-02-29, and also empty, partly numeric
// and two-digit year fields. The time must lie within the day, so 24:00 is refused as well.
TEST(BuildJob, RefusesAStartThatDoesNotExistBeforeAnyOtherCheck) {
  const struct {
    const char* year;
    const char* month;
    const char* day;
    const char* hour;
    const char* minute;
    JobFailure failure;
  } cases[] = {
      {"2005", "04", "31", "20", "15", JobFailure::InvalidStartDate},
      {"2005", "02", "29", "20", "15", JobFailure::InvalidStartDate},
      {"2005", "13", "01", "20", "15", JobFailure::InvalidStartDate},
      {"2005", "12", "", "20", "15", JobFailure::InvalidStartDate},
      {"05", "12", "24", "20", "15", JobFailure::InvalidStartDate},
      {"2005", "1x", "24", "20", "15", JobFailure::InvalidStartDate},
      {"2005", "12", "24", "24", "00", JobFailure::InvalidStartTime},
      {"2005", "12", "24", "20", "60", JobFailure::InvalidStartTime},
      {"2005", "12", "24", "", "15", JobFailure::InvalidStartTime},
  };
  JobContext context = Context(false);
  // Makes a second reason for refusal available on purpose. If the ini file were checked first,
  // the cases would report ToolIniMissing instead of the bad date or time.
  context.recToolIniExists = false;
  for (const auto& c : cases) {
    JobRequest request = NewsRequest(false);
    request.ProgYear = QLatin1String(c.year);
    request.ProgMonth = QLatin1String(c.month);
    request.ProgDay = QLatin1String(c.day);
    request.ProgHour = QLatin1String(c.hour);
    request.ProgMinute = QLatin1String(c.minute);
    const auto refusal = Refusal(request, context);
    ASSERT_TRUE(refusal) << c.year << "-" << c.month << "-" << c.day;
    EXPECT_EQ(refusal->failure, c.failure) << c.year << "-" << c.month << "-" << c.day;
    EXPECT_EQ(refusal->message, c.failure == JobFailure::InvalidStartDate
                                    ? u"The start date does not exist. Please, check day, month "
                                      u"and year."
                                    : u"The start time does not exist. Please, check hour and "
                                      u"minute.");
  }
  // The same 29 February is accepted in a leap year. It needs a fresh context, since the shared
  // one lacks the ini file and would be refused.
  JobRequest leap = NewsRequest(false);
  leap.ProgYear = QStringLiteral("2004");
  leap.ProgMonth = QStringLiteral("02");
  leap.ProgDay = QStringLiteral("29");
  EXPECT_EQ(JobName(Made(leap, Context(false))), u"040229_201500~News~News__Night_Edition.job");
}

// The programme's own length decides, not just the limit: 0 seconds with a limit of 900, which is
// the 5 and 10 extra minutes alone, is still refused.
TEST(BuildJob, RefusesATaskWithoutALengthBeforeAnythingElse) {
  const struct {
    const char* progSecs;
    const char* limitSecs;
    bool withAdditionalTime;
  } cases[] = {
      {"0", "0", false},
      {"", "", false},
      {"-60", "-60", false},
      // Extra time alone would record around a programme whose length is not known.
      {"0", "900", true},
  };
  JobContext context = Context(false);
  // The missing ini file proves the order again: the length has to be reported although this check
  // would fail too.
  context.recToolIniExists = false;
  for (const auto& c : cases) {
    JobRequest request = NewsRequest(c.withAdditionalTime);
    request.ProgSecs = QLatin1String(c.progSecs);
    request.LimitSecs = QLatin1String(c.limitSecs);
    // The context is shared by the cases, so its flag has to follow the request's in each round.
    context.withAdditionalTime = c.withAdditionalTime;
    const auto refusal = Refusal(request, context);
    ASSERT_TRUE(refusal) << c.progSecs << "/" << c.limitSecs;
    EXPECT_EQ(refusal->failure, JobFailure::NoLength);
    EXPECT_EQ(refusal->message,
              u"Could not add the task: it has no length, so its recording would stop at once. "
              u"Please, check the duration.");
  }
  // One second is the shortest length that passes, which fixes the bound at more than zero.
  JobRequest oneSecond = NewsRequest(false);
  oneSecond.ProgSecs = QStringLiteral("1");
  oneSecond.LimitSecs = QStringLiteral("1");
  EXPECT_TRUE(ToolParams(Made(oneSecond, Context(false))).contains(QLatin1String(" -limit:1 ")));
}

}  // namespace
}  // namespace orvex
