#include "rules/recording/direct_duration_steps.h"

#include <array>

namespace orvex {

namespace {
struct DurationStep {
  double below;
  int next;
};

// The first row whose bound lies above the current minutes gives the next step. The bounds
// sit between the steps, so a countdown that has eaten into a step still moves on to the next.
constexpr std::array<DurationStep, 13> kDurationSteps{{
    {0.5, 1},
    {10, 15},
    {25, 30},
    {40, 45},
    {55, 60},
    {70, 75},
    {85, 90},
    {115, 120},
    {145, 150},
    {175, 180},
    {205, 210},
    {245, 250},
    {295, 300},
}};
constexpr int kAfterLastStep = 0;
}  // namespace

int NextDirectDurationMinutes(double minutes) {
  for (const DurationStep& step : kDurationSteps) {
    if (minutes < step.below) return step.next;
  }
  return kAfterLastStep;
}

}  // namespace orvex
