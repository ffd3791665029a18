#pragma once

namespace orvex {

class Program;
struct Forms;

// The action after a recording, by the exit mode of its kind. Not built yet: does nothing.
void ApplyExitAction(Program& program, Forms& forms);
// Whether the media-player server runs. Not built yet: never.
bool IsMediaMvpRunning(Program& program);

}  // namespace orvex
