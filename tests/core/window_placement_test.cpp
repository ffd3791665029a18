/*
 * Checks that a saved window position too near or beyond a screen edge is replaced, each axis on
 * its own.
 */
#include "core/window_placement.h"

#include <gtest/gtest.h>

namespace orvex {
namespace {

TEST(WindowPlacement, BringsSavedEdgesBackOntoTheScreen) {
  constexpr int kWidth = 1024 * 15;
  constexpr int kHeight = 768 * 15;
  // A negative edge becomes 500. Up to 100 units before the far edge a position stays; at 99 it
  // moves to the middle, 15360 / 2 = 7680.
  const struct {
    WindowPosition saved;
    WindowPosition expected;
  } cases[] = {
      {{500, 500}, {500, 500}},
      {{-1, -20000}, {500, 500}},
      {{kWidth - 100, kHeight - 100}, {kWidth - 100, kHeight - 100}},
      {{kWidth - 99, kHeight}, {kWidth / 2, kHeight / 2}},
      {{0, 0}, {0, 0}},
  };
  for (const auto& c : cases) {
    const WindowPosition corrected = CorrectWindowPosition(c.saved, kWidth, kHeight);
    EXPECT_EQ(corrected.left, c.expected.left) << c.saved.left;
    EXPECT_EQ(corrected.top, c.expected.top) << c.saved.top;
  }
  // Halves are rounded.
  EXPECT_EQ(CorrectWindowPosition({99999, 0}, 15001, 15001).left, 7501);
}

}  // namespace
}  // namespace orvex
