/*
 * Checks the countdown before a shutdown: each tick takes the seconds left and returns the new
 * value, so the caller carries the state, and the flags for powering off are worked out separately
 * from the modes.
 */
#include "rules/power/shutdown_countdown.h"

#include <gtest/gtest.h>

namespace orvex {
namespace {

TEST(TickShutdownCountdown, ThirtyTicksReachZeroOnceAndOnlyAtTheLast) {
  int left = kShutdownCountdownSeconds;
  int powerOffs = 0;
  for (int tick = 1; tick <= kShutdownCountdownSeconds; ++tick) {
    const CountdownTick step = TickShutdownCountdown(left);
    EXPECT_EQ(step.secondsLeft, kShutdownCountdownSeconds - tick);
    EXPECT_EQ(step.powerOffNow, tick == kShutdownCountdownSeconds) << tick;
    powerOffs += step.powerOffNow ? 1 : 0;
    // Feeding the result back is what moves the countdown on.
    left = step.secondsLeft;
  }
  EXPECT_EQ(left, 0);
  EXPECT_EQ(powerOffs, 1);
}

// The mode is picked by the kind of recording: {false, 3, 4} reads the normal mode 4 and gives 8 +
// 4 = 12, while {true, 3, 4} reads 3 and gives 8.
TEST(CountdownPowerOffFlags, ForcedOnlyWhenTheKindsModeIsForcedAtZero) {
  const struct {
    bool afterScheduled;
    int modeSched;
    int modeNorm;
    unsigned flags;
  } kCases[] = {
      {true, 4, 3, 12},
      {false, 4, 3, 8},
      {false, 3, 4, 12},
      {true, 3, 4, 8},
      // The mode may have been changed during the countdown to one without a shutdown.
      {false, 0, 0, 8},
      {true, 1, 4, 8},
  };
  for (const auto& c : kCases) {
    EXPECT_EQ(CountdownPowerOffFlags(c.afterScheduled, c.modeSched, c.modeNorm), c.flags)
        << c.afterScheduled << ' ' << c.modeSched << ' ' << c.modeNorm;
  }
  EXPECT_EQ(kEwxPowerOff | kEwxForce, 12u);
}

}  // namespace
}  // namespace orvex
