/*
 * Checks how the raw status value of the panel becomes a button press. Decoding sorts one value
 * into idle, a single button or anything else. The poll step builds on that and keeps a hold flag,
 * owned by the caller, from one poll to the next, so that a button kept down acts once.
 */
#include "rules/panel/panel_buttons.h"

#include <gtest/gtest.h>

namespace orvex {
namespace {

using Kind = PanelButtonCode::Kind;

TEST(DecodePanelButtons, ReadsTheStatusCodes) {
  const struct {
    std::uint8_t status;
    Kind kind;
    int button;
    PanelButtonAction action;
  } cases[] = {
      {127, Kind::Idle, 0, PanelButtonAction::None},
      {63, Kind::Button, 1, PanelButtonAction::StepDuration},
      {255, Kind::Button, 2, PanelButtonAction::None},
      {95, Kind::Button, 3, PanelButtonAction::None},
      {111, Kind::Button, 4, PanelButtonAction::PreviousChannel},
      {119, Kind::Button, 5, PanelButtonAction::NextChannel},
      {0, Kind::Other, 0, PanelButtonAction::None},
      {47, Kind::Other, 0, PanelButtonAction::None},  // buttons 1 and 4 together
  };
  for (const auto& c : cases) {
    const PanelButtonCode code = DecodePanelButtons(c.status);
    EXPECT_EQ(code.kind, c.kind) << int(c.status);
    EXPECT_EQ(code.button, c.button) << int(c.status);
    EXPECT_EQ(code.action, c.action) << int(c.status);
  }
}

TEST(PollPanelButtonStep, AHeldButtonActsOnceUntilTheIdleCode) {
  bool held = false;
  PanelButtonStep step = PollPanelButtonStep(111, held);
  EXPECT_TRUE(held);
  EXPECT_TRUE(step.setCaption);
  EXPECT_EQ(step.caption, 4);
  EXPECT_EQ(step.action, PanelButtonAction::PreviousChannel);
  // While the hold flag is set, the same code neither repeats the action nor touches the caption.
  for (int poll = 0; poll < 9; ++poll) {
    step = PollPanelButtonStep(111, held);
    EXPECT_FALSE(step.setCaption);
    EXPECT_EQ(step.action, PanelButtonAction::None);
  }
  // Idle releases the hold and leaves the caption alone, so the last button number stays visible
  // and the next press acts again.
  step = PollPanelButtonStep(127, held);
  EXPECT_FALSE(held);
  EXPECT_FALSE(step.setCaption);
  EXPECT_EQ(PollPanelButtonStep(111, held).action, PanelButtonAction::PreviousChannel);
}

TEST(PollPanelButtonStep, AnUnknownCodeEmptiesTheCaptionAndKeepsTheHold) {
  // Starts as if a button were down. An unclear reading in between must not end the hold, or the
  // same press would act a second time.
  bool held = true;
  const PanelButtonStep step = PollPanelButtonStep(0, held);
  EXPECT_TRUE(step.setCaption);
  EXPECT_EQ(step.caption, 0);
  EXPECT_EQ(step.action, PanelButtonAction::None);
  EXPECT_TRUE(held);
}

}  // namespace
}  // namespace orvex
