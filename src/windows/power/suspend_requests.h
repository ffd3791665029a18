#pragma once

#include <cstdint>

#include "platform/power_requests.h"

class QWidget;

namespace orvex {

class Program;

// The main window's procedure for the system's suspend queries: each one is refused; unless the
// media server vetoes, the refused suspend is served once no recording runs (SuspendPending).
// Every other message goes on to `saved`.
std::intptr_t MainWindowProc(Program& program, QWidget* mainWindow,
                             const platform::WindowProc& saved, std::uint32_t message,
                             std::uintptr_t wParam);

// Installs proc for the main window's power messages and returns the procedure it replaces; the
// system's sleep is held off until UnhookPowerRequests puts that one back.
platform::WindowProc HookPowerRequests(Program& program, platform::WindowProc proc);
void UnhookPowerRequests(Program& program, platform::WindowProc saved);

// A recording began or ended: the hold on sleep says so.
void RecordingStateChanged(Program& program);

}  // namespace orvex
