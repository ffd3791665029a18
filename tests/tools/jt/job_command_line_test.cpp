/*
 * Tests the parser that turns a jt command line into a JobCommand. One complete line serves as the
 * model; the other cases mostly change one piece of it by text replacement and expect either a
 * certain field value or a refusal. Refusals must also carry an error text that does not show the
 * password. The cases are tables of parameters, so a new one needs just a name and a line, plus
 * the field and its value if it is to be accepted.
 */
#include "job_command_line.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>

namespace orvex::jt {
namespace {

// Spelled out again in ProgramLine and in several replacements, and its first part in the refusal
// check; change them together. The blank in it shows that the value runs on to a quote.
const QString kPassword = QStringLiteral("S3cr3t pw");

// The line as the program builds it for a favourite at 2005-12-24 20:10.
QString ProgramLine() {
  // Two details matter to the parser: the second /sj follows a closing quote without a blank, and
  // the parameters contain an unquoted path with a blank in it.
  return QStringLiteral(
      "jt.exe /sj applicationname=\"/opt/Orvex Start/orvex-start\"/sj "
      "workingdirectory=\"/opt/Orvex Start\" parameters=\"/sched /opt/Orvex "
      "Start/inf/051224_201000~News~News__Night_Edition.inf\" DeleteWhenDone=1 SystemRequired=1 "
      "/ctj disabled=0 type=once startdate=12/24/2005 starttime=20:10 /sc \"tv\" \"S3cr3t pw\" "
      "/saj 051224_201000~News~News__Night_Edition.job");
}

// Runs while the cases are built, before any test: a typo in `from` must not go unnoticed.
QString Replaced(const QString& from, const QString& to) {
  QString line = ProgramLine();
  // Without this check an unmatched `from` would leave the line as it was, and an accepted case
  // could pass without testing its variant.
  if (!line.contains(from)) {
    std::fprintf(stderr, "no \"%s\" in the program's line\n", qPrintable(from));
    std::abort();
  }
  // Replaces every occurrence. "~News~" stands in both the parameters and the job name, so a case
  // that replaces it alters both.
  return line.replace(from, to);
}

TEST(ParseJobCommandLineTest, ReadsEveryPieceOfTheProgramsLine) {
  const ParsedJobCommand parsed = ParseJobCommandLine(ProgramLine());
  ASSERT_TRUE(parsed.command) << parsed.error.toStdString();
  const JobCommand& job = *parsed.command;
  EXPECT_EQ(job.application, "/opt/Orvex Start/orvex-start");
  EXPECT_EQ(job.workingDirectory, "/opt/Orvex Start");
  EXPECT_EQ(job.parameters,
            "/sched /opt/Orvex Start/inf/051224_201000~News~News__Night_Edition.inf");
  EXPECT_TRUE(job.deleteWhenDone);
  EXPECT_TRUE(job.systemRequired);
  EXPECT_FALSE(job.disabled);
  EXPECT_EQ(job.startDate, QDate(2005, 12, 24));
  EXPECT_EQ(job.startTime, QTime(20, 10));
  EXPECT_EQ(job.account, "tv");
  EXPECT_EQ(job.password, kPassword);
  EXPECT_EQ(job.jobName, "051224_201000~News~News__Night_Edition.job");
}

// The name becomes part of the gtest name, so it may hold no blanks or punctuation. The member
// pointer reaches QString fields only, which is why the flags have a test of their own.
struct VariantCase {
  const char* name;
  QString line;
  // Checked field: what changed against the program's line.
  QString JobCommand::*field;
  QString expected;
};

// gtest finds this through the namespace of the argument. It prints the name alone, so the line
// with its password is not shown as the test's parameter.
void PrintTo(const VariantCase& c, std::ostream* os) { *os << c.name; }

class AcceptedVariantTest : public testing::TestWithParam<VariantCase> {};

TEST_P(AcceptedVariantTest, IsRead) {
  const ParsedJobCommand parsed = ParseJobCommandLine(GetParam().line);
  ASSERT_TRUE(parsed.command) << parsed.error.toStdString();
  // std::optional has no ->* operator, so the command is dereferenced before the member pointer is
  // applied.
  EXPECT_EQ((*parsed.command).*GetParam().field, GetParam().expected);
}

// The quotes are the hard part here. Parameters may contain quotes, so the value cannot end at the
// first one. In the password case the line reads "p"w " /saj x" /saj 051224_...; ending at the
// first /saj would give the password p"w followed by a blank, and a job name starting with x. The
// expected value runs up to the last /saj.
INSTANTIATE_TEST_SUITE_P(
    Lines, AcceptedVariantTest,
    testing::Values(
        VariantCase{"WithoutLeadingJtExe", Replaced("jt.exe /sj", "/sj"), &JobCommand::jobName,
                    "051224_201000~News~News__Night_Edition.job"},
        VariantCase{"UpperCaseJtExe", Replaced("jt.exe ", "JT.EXE "), &JobCommand::application,
                    "/opt/Orvex Start/orvex-start"},
        VariantCase{"BlankBeforeSecondSj", Replaced("orvex-start\"/sj", "orvex-start\" /sj"),
                    &JobCommand::workingDirectory, "/opt/Orvex Start"},
        VariantCase{"TrailingBlanksAfterJobName", ProgramLine() + "  \t", &JobCommand::jobName,
                    "051224_201000~News~News__Night_Edition.job"},
        VariantCase{"QuotesInsideParameters",
                    Replaced("parameters=\"/sched /opt/Orvex Start/inf/",
                             "parameters=\"/x \"a b\" /opt/Orvex Start/inf/"),
                    &JobCommand::parameters,
                    "/x \"a b\" /opt/Orvex Start/inf/051224_201000~News~News__Night_Edition.inf"},
        VariantCase{"PasswordWithQuotesAndSaj", Replaced("\"S3cr3t pw\"", "\"p\"w \" /saj x\""),
                    &JobCommand::password, "p\"w \" /saj x"},
        VariantCase{"EmptyPassword", Replaced("\"S3cr3t pw\"", "\"\""), &JobCommand::password, ""},
        VariantCase{"AccountWithBlank", Replaced("\"tv\"", "\"TV User\""), &JobCommand::account,
                    "TV User"}),
    [](const auto& info) { return std::string(info.param.name); });

// All three flags take the opposite of their value in the model line, so a parser that ignored the
// digits and returned fixed values would fail one of the two tests.
TEST(ParseJobCommandLineTest, ReadsFlagsOtherThanTheDefaults) {
  const ParsedJobCommand parsed =
      ParseJobCommandLine(Replaced("DeleteWhenDone=1 SystemRequired=1 /ctj disabled=0",
                                   "DeleteWhenDone=0 SystemRequired=0 /ctj disabled=1"));
  ASSERT_TRUE(parsed.command) << parsed.error.toStdString();
  EXPECT_FALSE(parsed.command->deleteWhenDone);
  EXPECT_FALSE(parsed.command->systemRequired);
  EXPECT_TRUE(parsed.command->disabled);
}

struct RefusedCase {
  const char* name;
  QString line;
};

void PrintTo(const RefusedCase& c, std::ostream* os) { *os << c.name; }

class RefusedLineTest : public testing::TestWithParam<RefusedCase> {};

// Asks for some error text but not for its wording, so messages may change as long as the password
// stays out of them.
TEST_P(RefusedLineTest, IsRefusedWithoutRevealingThePassword) {
  const ParsedJobCommand parsed = ParseJobCommandLine(GetParam().line);
  EXPECT_FALSE(parsed.command);
  EXPECT_FALSE(parsed.error.isEmpty());
  EXPECT_FALSE(parsed.error.contains(QStringLiteral("S3cr3t"))) << parsed.error.toStdString();
}

// Each case but the empty line and the last takes out or spoils one piece and leaves the rest, so
// no piece may be skipped silently. In the last, all the texts are still present, but startdate=
// is followed at once by /sc and the date comes after the time: finding each piece somewhere is
// not enough.
INSTANTIATE_TEST_SUITE_P(
    MissingPieces, RefusedLineTest,
    testing::Values(
        RefusedCase{"Empty", ""},
        RefusedCase{"NoApplication",
                    Replaced("/sj applicationname=\"/opt/Orvex Start/orvex-start\"", "")},
        RefusedCase{"EmptyApplication", Replaced("\"/opt/Orvex Start/orvex-start\"", "\"\"")},
        RefusedCase{"NoWorkingDirectory",
                    Replaced("/sj workingdirectory=\"/opt/Orvex Start\"", "")},
        RefusedCase{"NoParameters", Replaced("parameters=", "params=")},
        RefusedCase{"NoDeleteWhenDone", Replaced(" DeleteWhenDone=1", "")},
        RefusedCase{"NoSystemRequired", Replaced(" SystemRequired=1", "")},
        RefusedCase{"NoCtj", Replaced("/ctj ", "")},
        RefusedCase{"NoType", Replaced(" type=once", "")},
        RefusedCase{"NoStartDate", Replaced(" startdate=12/24/2005", "")},
        RefusedCase{"NoStartTime", Replaced(" starttime=20:10", "")},
        RefusedCase{"NoSc", Replaced("/sc ", "")},
        RefusedCase{"NoPassword", Replaced(" \"S3cr3t pw\"", "")},
        RefusedCase{"NoSaj", Replaced(" /saj ", " ")},
        RefusedCase{"PiecesOutOfOrder",
                    Replaced("startdate=12/24/2005 starttime=20:10 /sc \"tv\" \"S3cr3t pw\"",
                             "startdate=/sc \"tv\" \"S3cr3t pw\" starttime=20:10 12/24/2005")}),
    [](const auto& info) { return std::string(info.param.name); });

// The pieces are in place here but a value is out of range or in the wrong form. Dates need two
// digits for month and day, and 02/30 fits that pattern yet is no real day. Hours end at 23, so
// 24:00 is refused as well as 25:00. EmptyJobName ends the line right after /saj, while
// BlankJobName leaves blanks there. The last case makes a name of 42 + 300 = 342 characters, more
// than the 255 bytes that common Linux file systems allow.
INSTANTIATE_TEST_SUITE_P(
    BadValues, RefusedLineTest,
    testing::Values(
        RefusedCase{"February30", Replaced("12/24/2005", "02/30/2006")},
        RefusedCase{"Month13", Replaced("12/24/2005", "13/01/2006")},
        RefusedCase{"IsoDate", Replaced("12/24/2005", "2005-12-24")},
        RefusedCase{"OneDigitDay", Replaced("12/24/2005", "12/4/2005")},
        RefusedCase{"Hour25", Replaced("20:10", "25:00")},
        RefusedCase{"Hour24", Replaced("20:10", "24:00")},
        RefusedCase{"Minute60", Replaced("20:10", "20:60")},
        RefusedCase{"Seconds", Replaced("20:10", "20:10:00")},
        RefusedCase{"RecurringType", Replaced("type=once", "type=daily")},
        RefusedCase{"FlagTwo", Replaced("DeleteWhenDone=1", "DeleteWhenDone=2")},
        RefusedCase{"EmptyJobName", Replaced(" 051224_201000~News~News__Night_Edition.job", "")},
        RefusedCase{"BlankJobName", Replaced("051224_201000~News~News__Night_Edition.job", "  ")},
        RefusedCase{"JobNameWithSlash", Replaced("~News~", "~../../News~")},
        RefusedCase{"JobNameStartingWithDot", Replaced("/saj 051224", "/saj .051224")},
        RefusedCase{"JobNameWithTab", Replaced("~News~", "~News\t~")},
        RefusedCase{"TwoLines", ProgramLine() + "\nsecond"},
        RefusedCase{"JobNameTooLong", ProgramLine() + QString(300, u'x')}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace orvex::jt
