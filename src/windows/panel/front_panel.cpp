#include "windows/panel/front_panel.h"

namespace orvex {

void InitFrontPanel(Program&) {}
void LedOn(Program&) {}
void LedOff(Program&) {}
void ShowStatusScreen(Program&) {}
void ClearLcd(Program&) {}
void WriteLcdLines(Program&, const std::array<QString, 4>&) {}
void ApplyLcdOption(Program&) {}
void PollPanelButtons(Program&) {}

}  // namespace orvex
