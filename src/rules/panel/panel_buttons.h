#pragma once

#include <cstdint>

namespace orvex {

// The status register's bit 7 is the start button's line (pin 11, inverted by the port).
constexpr std::uint8_t kPanelStartLine = 0x80;

enum class PanelButtonAction { None, StepDuration, PreviousChannel, NextChannel };

// What one reading of the status register means.
struct PanelButtonCode {
  enum class Kind { Idle, Button, Other } kind = Kind::Other;
  // 1 to 5 for a button.
  int button = 0;
  PanelButtonAction action = PanelButtonAction::None;
};

PanelButtonCode DecodePanelButtons(std::uint8_t status);

// What one poll does with its second reading of the status register: whether lblButton gets a
// caption (the button's number, or empty for 0) and the action. A held button acts once: the
// idle code clears buttonHeld, the first reading of a button sets it.
struct PanelButtonStep {
  bool setCaption = false;
  int caption = 0;  // 0: the empty caption
  PanelButtonAction action = PanelButtonAction::None;
};
PanelButtonStep PollPanelButtonStep(std::uint8_t status, bool& buttonHeld);

}  // namespace orvex
