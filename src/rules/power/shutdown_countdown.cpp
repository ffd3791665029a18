/*
 * Holds the countdown's arithmetic without a timer or state: the caller keeps the seconds and
 * passes them in at each tick.
 */
#include "rules/power/shutdown_countdown.h"

#include "rules/power/exit_mode.h"

namespace orvex {

CountdownTick TickShutdownCountdown(int secondsLeft) {
  const int left = secondsLeft - 1;
  // Equality makes the request come once: 1 gives 0 and fires, 0 gives -1 and does not.
  return {left, left == 0};
}

unsigned CountdownPowerOffFlags(bool afterScheduled, int modeSched, int modeNorm) {
  const int mode = afterScheduled ? modeSched : modeNorm;
  return mode == static_cast<int>(ExitMode::ShutdownForced) ? kEwxPowerOff | kEwxForce
                                                            : kEwxPowerOff;
}

}  // namespace orvex
