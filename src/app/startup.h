#pragma once

#include <QStringList>

namespace orvex {

class Program;

// The whole run: start-up, the event loop until the main window has closed, and the exit.
// Returns the process's exit code.
int RunProgram(Program& program, const QStringList& arguments);

}  // namespace orvex
