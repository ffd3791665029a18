#pragma once

namespace orvex {

// The one-touch duration stepped from its current minutes: 0, 1, 15, 30, 45, 60, 75, 90,
// 120, 150, 180, 210, 250, 300 and round to 0 again.
int NextDirectDurationMinutes(double minutes);

}  // namespace orvex
