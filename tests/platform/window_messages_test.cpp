/*
 * Checks that message ids come from the name: a fresh object gives the same id in lower case,
 * while an empty name gives 0, outside the range.
 */
#include <gtest/gtest.h>

#include "platform/linux/hashed_window_messages.h"

namespace orvex::platform {
namespace {

TEST(HashedWindowMessages, AStableIdInTheRegisteredRangeForEachName) {
  HashedWindowMessages messages;
  const std::uint32_t id = messages.Register(QStringLiteral("WM_ORVEXSTARTREC"));
  EXPECT_GE(id, 0xC000u);
  EXPECT_LE(id, 0xFFFFu);
  EXPECT_EQ(HashedWindowMessages().Register(QStringLiteral("wm_orvexstartrec")), id);
  EXPECT_NE(messages.Register(QStringLiteral("WM_OTHER")), id);
  EXPECT_EQ(messages.Register(QString()), 0u);
}

}  // namespace
}  // namespace orvex::platform
