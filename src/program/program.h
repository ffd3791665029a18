#pragma once

#include <functional>

#include "core/app_paths.h"
#include "core/log.h"
#include "core/settings.h"
#include "platform/services.h"
#include "program/options.h"
#include "program/program_events.h"
#include "program/program_state.h"

namespace orvex {

// The program's state and services: one per running program, handed to every window. A test
// builds its own over fakes; two can run side by side.
class Program {
 public:
  explicit Program(const platform::Services& services);
  Program(const Program&) = delete;
  Program& operator=(const Program&) = delete;

  const platform::Services& services;
  const AppPaths paths;
  const Log log;
  const Settings settings;

  AppState app;
  RecordingState recording;
  SchedulingState scheduling;
  PanelState panel;
  PowerState power;
  SensorReadoutState sensor;

  // What handlers read of other windows' controls, and what windows tell each other.
  Options options;
  ProgramEvents events;

  // The main timer's switch; the main window connects it to tmrMain at creation.
  void SetMainTimerSwitch(std::function<void(bool)> setEnabled);
  void EnableMainTimer() const;
  void DisableMainTimer() const;

 private:
  std::function<void(bool)> mainTimerSwitch_;
};

// Keeps the main timer off for a piece of file work and switches it on again at the end.
class MainTimerPause {
 public:
  explicit MainTimerPause(const Program& program) : program_(program) {
    program_.DisableMainTimer();
  }
  ~MainTimerPause() { program_.EnableMainTimer(); }
  MainTimerPause(const MainTimerPause&) = delete;
  MainTimerPause& operator=(const MainTimerPause&) = delete;

 private:
  const Program& program_;
};

}  // namespace orvex
