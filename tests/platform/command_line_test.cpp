/*
 * Runs whole command lines through SplitWindowsCommandLine and compares the complete list, so a
 * missing, extra or wrongly joined argument fails. One parameterized body serves three tables of
 * SplitCase. The tables pin down two different rules: in the program name quotes only toggle and
 * backslashes are plain characters, while in the arguments after it backslashes before a quote are
 * halved and may escape it.
 */
#include "platform/command_line.h"

#include <gtest/gtest.h>

namespace orvex::platform {
namespace {

struct SplitCase {
  const char* name;
  QString line;
  QStringList expected;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// SplitCase; a failure then shows the case's name.
void PrintTo(const SplitCase& c, std::ostream* os) { *os << c.name; }

class SplitWindowsCommandLineTest : public testing::TestWithParam<SplitCase> {};

TEST_P(SplitWindowsCommandLineTest, GivesTheArgumentsWindowsGives) {
  EXPECT_EQ(SplitWindowsCommandLine(GetParam().line), GetParam().expected);
}

// Raw literals keep the backslashes as they would be typed on a Windows command line.
INSTANTIATE_TEST_SUITE_P(
    MsdnExamples, SplitWindowsCommandLineTest,
    testing::Values(
        SplitCase{"QuotedThenPlain", R"(p "abc" d e)", {"p", "abc", "d", "e"}},
        SplitCase{
            "BackslashesNotBeforeQuote", R"(p a\\b d"e f"g h)", {"p", R"(a\\b)", "de fg", "h"}},
        SplitCase{"OddBackslashesBeforeQuote", R"(p a\\\"b c d)", {"p", R"(a\"b)", "c", "d"}},
        SplitCase{
            "EvenBackslashesBeforeQuote", R"(p a\\\\"b c" d e)", {"p", R"(a\\b c)", "d", "e"}},
        SplitCase{"DoubledQuoteInsideQuotes", R"(p a"b"" c d)", {"p", R"(ab" c d)"}}),
    [](const auto& info) { return std::string(info.param.name); });

INSTANTIATE_TEST_SUITE_P(
    ProgramName, SplitWindowsCommandLineTest,
    testing::Values(
        SplitCase{
            "QuotedPathWithBlanks",
            R"("C:\Program Files\Orvex Start\Orvex Start.exe" /sched C:\inf\a b.inf)",
            {R"(C:\Program Files\Orvex Start\Orvex Start.exe)", "/sched", R"(C:\inf\a)", "b.inf"}},
        SplitCase{"QuotesToggleMidName", R"(C:\dir\"x y"\p.exe a)", {R"(C:\dir\x y\p.exe)", "a"}},
        SplitCase{"BackslashBeforeClosingQuoteIsLiteral", R"("C:\dir\\" a)", {R"(C:\dir\\)", "a"}},
        SplitCase{"BackslashQuoteDoesNotEscape", R"(p\" a)", {R"(p\ a)"}},
        SplitCase{"LeadingBlankGivesEmptyName", " p a", {"", "p", "a"}},
        SplitCase{"NameOnly", "jt.exe", {"jt.exe"}}),
    [](const auto& info) { return std::string(info.param.name); });

// In "a\\" the two backslashes give one and the quote after them closes. Of four quotes the first
// opens, the next two give one literal quote and the last closes. An empty line gives an empty
// list, not an empty name.
INSTANTIATE_TEST_SUITE_P(
    Arguments, SplitWindowsCommandLineTest,
    testing::Values(SplitCase{"EmptyLine", "", {}},
                    SplitCase{"BlanksAndTabsSeparate", "p  a \t b\t", {"p", "a", "b"}},
                    SplitCase{"EmptyQuotedArguments", R"(p "" "")", {"p", "", ""}},
                    SplitCase{"TrailingBackslash", R"(p a\)", {"p", R"(a\)"}},
                    SplitCase{"OnlyBackslashes", R"(p \\\\)", {"p", R"(\\\\)"}},
                    SplitCase{"TwoBackslashesCloseQuote", R"(p "a\\" b)", {"p", R"(a\)", "b"}},
                    SplitCase{"UnterminatedQuoteRunsToEnd", R"(p "a b)", {"p", "a b"}},
                    SplitCase{"QuotesJoinPieces", R"(p a"b c"d)", {"p", "ab cd"}},
                    SplitCase{"FourQuotes", R"(p """")", {"p", R"(")"}},
                    SplitCase{
                        "EscapedQuoteOutsideQuotes", R"(p \"a b\")", {"p", R"("a)", R"(b")"}}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace orvex::platform
