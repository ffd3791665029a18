#pragma once

#include <QString>
#include <functional>

#include "rules/panel/exit_screen.h"

class QComboBox;
class QLabel;

namespace orvex {

class Program;

// Start-up's initialisation of the front panel: reaches the port and initialises the display.
// False when the port cannot be reached; the settings dialog is told either way.
bool InitFrontPanel(Program& program);
void LedOn(Program& program);
void LedOff(Program& program);
// The refresh of every main timer tick: the big clock or the status screen, on the LCD and on
// its on-screen copies.
void ShowStatusScreen(Program& program);
void DrawBigClock(Program& program);
// Empties the on-screen copies and clears the LCD when it is in use.
void ClearDisplays(Program& program);
// ClearDisplays, and the four line buffers emptied as well.
void ClearLcd(Program& program);
// Stores four lines in the line buffers and writes them to the LCD rows 1 to 4.
void WriteLcdLines(Program& program, const LcdScreen& lines);
// Switches the LCD on or off as the settings dialog's check box says.
void ApplyLcdOption(Program& program);
// The main window's 100 ms poll of the panel buttons: `buttonLabel` and the channel list
// follow them, and the first button steps the direct duration through `stepDuration`.
void PollPanelButtons(Program& program, QLabel& buttonLabel, QComboBox& channels,
                      const std::function<void()>& stepDuration);
// Keeps a label showing what the LCD's on-screen copies show.
void ShowLcdCopyIn(Program& program, QLabel& label);

}  // namespace orvex
