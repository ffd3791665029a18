#include "windows/panel/front_panel.h"

namespace orvex {

void InitFrontPanel(Program&, Forms&) {}
void LedOn(Program&) {}
void LedOff(Program&) {}
void ShowStatusScreen(Program&, Forms&) {}
void ClearLcd(Program&, Forms&) {}
void WriteLcdLines(Program&, Forms&, const std::array<QString, 4>&) {}
void ApplyLcdOption(Program&, Forms&) {}
void PollPanelButtons(Program&, Forms&) {}

}  // namespace orvex
