#pragma once

#include "platform/clock.h"

namespace orvex::platform {

// A clock that stands still until the test moves it.
class FakeClock final : public Clock {
 public:
  QDateTime Now() const override { return now_; }
  std::optional<std::int64_t> PerfFrequency() const override { return perfFrequency_; }
  // Each reading moves the counter on by the step, so a busy wait on it comes to an end.
  std::int64_t PerfCounter() const override {
    const std::int64_t value = perfCounter_;
    perfCounter_ += perfStepPerRead_;
    return value;
  }

  void Set(const QDateTime& now) { now_ = now; }
  void AdvanceSeconds(qint64 seconds) { now_ = now_.addSecs(seconds); }
  void SetPerfFrequency(std::optional<std::int64_t> frequency) { perfFrequency_ = frequency; }
  void AdvancePerfCounter(std::int64_t counts) { perfCounter_ += counts; }
  void SetPerfStepPerRead(std::int64_t counts) { perfStepPerRead_ = counts; }

 private:
  QDateTime now_{QDate(2005, 12, 24), QTime(19, 0)};
  std::optional<std::int64_t> perfFrequency_ = 10'000'000;
  mutable std::int64_t perfCounter_ = 0;
  std::int64_t perfStepPerRead_ = 0;
};

}  // namespace orvex::platform
