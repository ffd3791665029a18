#pragma once

namespace orvex {

class Program;

// The action after a recording, by the exit mode of its kind (cbExitModeSched after a
// scheduled recording, cbExitModeNorm otherwise). A close is posted, so it runs once the
// recording's handler has returned.
void ApplyExitAction(Program& program);
// Whether the media-player server runs.
bool IsMediaMvpRunning(Program& program);

// The shutdown countdown window. Not built yet: does nothing.
void OpenShutdownCountdown(Program& program, bool afterScheduled);

}  // namespace orvex
