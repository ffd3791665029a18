#pragma once

class QString;

namespace orvex {

class Program;

// The action after a recording, by the exit mode of its kind (cbExitModeSched after a
// scheduled recording, cbExitModeNorm otherwise). A close is posted, so it runs once the
// recording's handler has returned.
void ApplyExitAction(Program& program);
// Whether the media-player server runs.
bool IsMediaMvpRunning(Program& program);

// Opens the shutdown countdown window; one already open counts on.
void OpenShutdownCountdown(Program& program, bool afterScheduled);

// Asks the system to shut down and power off: ExitWindowsEx's flags, 8 or 8 | 4 (forced), after
// setting the wake alarm for the next recording. The system's shutdown closes the program; a
// refusal is logged ("Power-off refused: " and the system's reason) and shown in a notice.
void PowerOffWindows(Program& program, unsigned flags);

// The notice of a refused power-off or hibernation, which does not wait for its answer.
void ShowPowerRefusal(Program& program, const QString& text);

}  // namespace orvex
