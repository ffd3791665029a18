/*
 * Takes the date and time from Qt and the performance counter from steady_clock, which changes to
 * the system time do not move.
 */
#include "platform/linux/system_clock.h"

#include <chrono>

namespace orvex::platform {

namespace {
using Steady = std::chrono::steady_clock;
}

QDateTime SystemClock::Now() const { return QDateTime::currentDateTime(); }

std::optional<std::int64_t> SystemClock::PerfFrequency() const {
  return static_cast<std::int64_t>(Steady::period::den / Steady::period::num);
}

std::int64_t SystemClock::PerfCounter() const { return Steady::now().time_since_epoch().count(); }

}  // namespace orvex::platform
