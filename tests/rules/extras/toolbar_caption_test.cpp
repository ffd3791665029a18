/*
 * Checks that a caption is the tool tip without the key in square brackets at its end.
 */
#include "rules/extras/toolbar_caption.h"

#include <gtest/gtest.h>

namespace orvex {
namespace {

TEST(ToolbarCaptionTest, TheToolTipWithoutItsKey) {
  // Round brackets stay, and a tool tip that is nothing but a bracketed key is kept whole.
  const std::pair<const char*, const char*> cases[] = {
      {"Add Task [F2]", "Add Task"},
      {"Add Task (with additional time) [F3]", "Add Task (with additional time)"},
      {"Task List [F4]", "Task List"},
      {"Settings [F5]", "Settings"},
      {"Edit Orvex.ini or VARovaru.ini", "Edit Orvex.ini or VARovaru.ini"},
      {"Help [F1]", "Help"},
      {"About", "About"},
      {"[F9]", "[F9]"},
      {"", ""},
  };
  for (const auto& [toolTip, caption] : cases) {
    EXPECT_EQ(ToolbarCaption(QString::fromUtf8(toolTip)), QString::fromUtf8(caption)) << toolTip;
  }
}

}  // namespace
}  // namespace orvex
