#include "core/tool_reason.h"

#include <gtest/gtest.h>

namespace orvex {
namespace {

TEST(ToolReasonTest, TheLastLineWithoutTheToolsName) {
  const struct {
    const char* errorOutput;
    const char* reason;
  } cases[] = {
      {"jt: no scheduler\n", "no scheduler"},
      {"\n  \njt: first\njt: second\n", "second"},
      // Progress ends in a bare CR; a control character never splits the log line.
      {"jt: waiting\r10%\rjt: the \x1b[1mbus\x1b[0m is down\r", "the  [1mbus [0m is down"},
      {"jt: a: b\r\n", "a: b"},
      {"jtx: other tool\n", "jtx: other tool"},
      {"Segmentation fault\n", "Segmentation fault"},
      {"jt:no blank\n", "jt:no blank"},
      {"", ""},
      {" \n\n", ""},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ToolReason(QString::fromUtf8(c.errorOutput), u"jt"), QString::fromUtf8(c.reason))
        << c.errorOutput;
  }
  // Without a name the line stays whole.
  EXPECT_EQ(ToolReason(QStringLiteral("jt: x\n")), QStringLiteral("jt: x"));
  // A line of a sensible length.
  EXPECT_EQ(ToolReason(QString(1000, QLatin1Char('x'))), QString(300, QLatin1Char('x')) + "...");
}

}  // namespace
}  // namespace orvex
