#include "core/tool_reason.h"

#include <gtest/gtest.h>

namespace orvex {
namespace {

TEST(ToolReasonTest, TheFirstLineWithoutTheToolsName) {
  const struct {
    const char* errorOutput;
    const char* reason;
  } cases[] = {
      {"jt: no scheduler\n", "no scheduler"},
      {"\n  \njt: first\njt: second\n", "first"},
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
}

}  // namespace
}  // namespace orvex
