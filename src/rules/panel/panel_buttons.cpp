#include "rules/panel/panel_buttons.h"

#include <array>

namespace orvex {

namespace {

constexpr std::uint8_t kIdle = 127;

struct ButtonRow {
  std::uint8_t code;
  int button;
  PanelButtonAction action;
};

// One line pulled from its idle level each: bit 6 low (pin 10), bit 7 high (pin 11), bit 5 low
// (pin 12), bit 4 low (pin 13), bit 3 low (pin 15). The start request of button 2 is taken from
// bit 7 by the poll itself.
constexpr std::array<ButtonRow, 5> kButtons{{
    {63, 1, PanelButtonAction::StepDuration},
    {255, 2, PanelButtonAction::None},
    {95, 3, PanelButtonAction::None},
    {111, 4, PanelButtonAction::PreviousChannel},
    {119, 5, PanelButtonAction::NextChannel},
}};

}  // namespace

PanelButtonCode DecodePanelButtons(std::uint8_t status) {
  if (status == kIdle) return {PanelButtonCode::Kind::Idle, 0, PanelButtonAction::None};
  for (const ButtonRow& row : kButtons) {
    if (row.code == status) return {PanelButtonCode::Kind::Button, row.button, row.action};
  }
  return {};
}

PanelButtonStep PollPanelButtonStep(std::uint8_t status, bool& buttonHeld) {
  const PanelButtonCode code = DecodePanelButtons(status);
  switch (code.kind) {
    case PanelButtonCode::Kind::Idle:
      buttonHeld = false;
      return {};
    case PanelButtonCode::Kind::Button:
      if (buttonHeld) return {};
      buttonHeld = true;
      return {true, code.button, code.action};
    case PanelButtonCode::Kind::Other:
      break;
  }
  return {true, 0, PanelButtonAction::None};
}

}  // namespace orvex
