#pragma once

#include <QString>
#include <array>

namespace orvex {

class Program;

// The front panel's operations as the rest of the program calls them. The LCD driver, the
// status screen and the on-screen copies are not built yet: these do nothing so far.
void InitFrontPanel(Program& program);
void LedOn(Program& program);
void LedOff(Program& program);
void ShowStatusScreen(Program& program);
// Clears the LCD, its on-screen copies and the four line buffers.
void ClearLcd(Program& program);
// Writes four 20-character lines to the LCD rows 1 to 4.
void WriteLcdLines(Program& program, const std::array<QString, 4>& lines);
// Switches the LCD on or off as the settings dialog's check box says.
void ApplyLcdOption(Program& program);
// Polls the panel buttons.
void PollPanelButtons(Program& program);

}  // namespace orvex
