#pragma once

#include <QDateTime>
#include <cstdint>
#include <optional>

namespace orvex::platform {

// Local wall-clock time and the high-resolution counter used for panel timing.
class Clock {
 public:
  virtual ~Clock() = default;
  virtual QDateTime Now() const = 0;
  // Counts per second of PerfCounter(), or nothing when the machine has no such counter.
  virtual std::optional<std::int64_t> PerfFrequency() const = 0;
  virtual std::int64_t PerfCounter() const = 0;
};

}  // namespace orvex::platform
