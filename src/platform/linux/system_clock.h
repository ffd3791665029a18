/*
 * Declares the Clock that reads the system's date and time and a steady counter.
 */
#pragma once

#include "platform/clock.h"

namespace orvex::platform {

class SystemClock final : public Clock {
 public:
  QDateTime Now() const override;
  std::optional<std::int64_t> PerfFrequency() const override;
  std::int64_t PerfCounter() const override;
};

}  // namespace orvex::platform
