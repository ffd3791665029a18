#pragma once

namespace orvex {

inline constexpr int kShutdownCountdownSeconds = 30;

// ExitWindowsEx's flags.
inline constexpr unsigned kEwxPowerOff = 8;
inline constexpr unsigned kEwxForce = 4;

struct CountdownTick {
  int secondsLeft = 0;
  // The count has just reached 0: the one power-off request is due.
  bool powerOffNow = false;
};

// One second of the countdown.
CountdownTick TickShutdownCountdown(int secondsLeft);

// The power-off at 0, by the mode that the recording's kind has at that moment.
unsigned CountdownPowerOffFlags(bool afterScheduled, int modeSched, int modeNorm);

}  // namespace orvex
