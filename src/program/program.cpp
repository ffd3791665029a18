/*
 * Builds the program's state from the platform services and passes main timer switching on to a
 * callback supplied later.
 */
#include "program/program.h"

#include "platform/system_info.h"

namespace orvex {

// Members initialise in declaration order: paths must precede log, settings and scheduling, and
// app must precede panel, which takes app.PerfFrequency by reference.
Program::Program(const platform::Services& services)
    : services(services),
      paths(AppPaths::ForFolders(services.system.ProgramFolder(), services.system.SystemFolder())),
      log(services.clock, paths.LogFile),
      settings(paths, services.system, services.dataProtection),
      scheduling(paths.TaskFolder()),
      panel(services.port, services.clock, app.PerfFrequency) {
  panel.lcd.IsRecording = [this] { return recording.recorder.Recording; };
  // Read at each call, so a changed option takes effect; false until the control is bound.
  panel.lcd.UseLed = [this] { return options.UseLed(); };
}

PanelState::PanelState(platform::PortIo& port, const platform::Clock& clock,
                       const std::int64_t& perfFrequency)
    : lcd(port, clock, perfFrequency) {
  LcdLines.fill(LcdLine(QString()));
}

void Program::SetMainTimerSwitch(std::function<void(bool)> setEnabled) {
  mainTimerSwitch_ = std::move(setEnabled);
}

void Program::EnableMainTimer() const {
  // Before a switch is set, this does nothing.
  if (mainTimerSwitch_) mainTimerSwitch_(true);
}

void Program::DisableMainTimer() const {
  if (mainTimerSwitch_) mainTimerSwitch_(false);
}

}  // namespace orvex
