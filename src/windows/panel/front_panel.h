#pragma once

#include <QDateTime>
#include <QSize>
#include <QString>
#include <functional>

#include "rules/panel/exit_screen.h"

class QComboBox;
class QLabel;

namespace orvex {

class LcdCopyView;
class Program;

// The on-screen copies' font sizes: the status screen's and the big clock's.
inline constexpr int kLcdStatusPointSize = 9;
inline constexpr int kLcdClockPointSize = 36;
// The info panel's label as described; the smallest size of both copies.
inline constexpr int kLcdCopyWidthTwips = 2520;
inline constexpr int kLcdCopyHeightTwips = 960;

// Start-up's initialisation of the front panel: reaches the port and initialises the display.
// False when the port cannot be reached; the settings dialog is told either way.
bool InitFrontPanel(Program& program);
void LedOn(Program& program);
void LedOff(Program& program);
// The refresh of every main timer tick: the big clock or the status screen, on the LCD and on
// its on-screen copies.
void ShowStatusScreen(Program& program);
// The same at a time the caller has read from the clock.
void ShowStatusScreen(Program& program, const QDateTime& now);
void DrawBigClock(Program& program, QTime now);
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
void ShowLcdCopyIn(Program& program, LcdCopyView& copy);
// The size an on-screen copy needs to show all of its text in its font family: four lines of
// twenty characters at the status size, the big clock at its own, and the copy's border and
// margins; never less than `smallest`.
QSize LcdCopySize(const LcdCopyView& copy, QSize smallest);

}  // namespace orvex
