/*
 * Checks which duration NextDirectDurationMinutes gives next, first at the edges of its ranges and
 * then along the whole cycle from 0 back to 0.
 */
#include "rules/recording/direct_duration_steps.h"

#include <gtest/gtest.h>

namespace orvex {
namespace {

TEST(DirectDurationStepsTest, EachRowsBoundsLeadToItsStep) {
  // From 10 upwards each bound lies five minutes below a step: 25 already counts as 30, so it
  // leads to 45.
  const struct {
    double minutes;
    int next;
  } cases[] = {{-3, 1},       {0, 1},     {0.49, 1},  {0.5, 15},  {9.99, 15}, {10, 30},
               {12.5, 30},    {25, 45},   {40, 60},   {55, 75},   {70, 90},   {84.9, 90},
               {85, 120},     {115, 150}, {145, 180}, {175, 210}, {205, 250}, {245, 300},
               {294.99, 300}, {295, 0},   {300, 0},   {100000, 0}};
  for (const auto& c : cases) EXPECT_EQ(NextDirectDurationMinutes(c.minutes), c.next) << c.minutes;
}

TEST(DirectDurationStepsTest, PressesCycleThroughTheStepsBackToZero) {
  const int cycle[] = {0, 1, 15, 30, 45, 60, 75, 90, 120, 150, 180, 210, 250, 300, 0};
  for (size_t i = 0; i + 1 < std::size(cycle); ++i)
    EXPECT_EQ(NextDirectDurationMinutes(cycle[i]), cycle[i + 1]) << cycle[i];
}

}  // namespace
}  // namespace orvex
