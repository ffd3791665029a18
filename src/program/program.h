#pragma once

#include <cstdint>
#include <QDateTime>
#include <functional>
#include <optional>

#include "core/app_paths.h"
#include "core/log.h"
#include "core/settings.h"
#include "program/job_inventory.h"
#include "platform/services.h"
#include "program/options.h"
#include "rules/panel/big_clock.h"
#include "rules/panel/exit_screen.h"
#include "rules/panel/lcd_panel.h"
#include "rules/panel/status_screen.h"
#include "rules/recording/channel_catalogue.h"
#include "rules/recording/recorder_state.h"
#include "rules/scheduling/next_recording.h"
#include "rules/scheduling/task_record.h"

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

  // Start-up state.
  std::uint32_t StartRecMessageId = 0;
  bool HibernateOnExit = false;
  std::int64_t PerfFrequency = 0;
  bool PerfCounterAvailable = false;

  // The program's arguments joined by blanks: "/sched PATH" for a scheduled start.
  QString CommandLine;

  // Set by the main window's close just before the secondary windows are unloaded; until then
  // they only hide when asked to close.
  bool AppQuitting = false;
  // An outside request to end the program came (SIGTERM, the end of the session): no recording
  // starts any more.
  bool CloseRequested = false;

  // The countdown of the running recording and the LED's half of its blink cycle.
  int RemainingSeconds = 0;
  int LedBlinkPhase = 0;
  // Latched when the panel's start button is seen pressed; served by the main timer.
  bool PanelStartRequest = false;
  // A panel button's press was handled and the idle code has not been read since.
  bool ButtonHeld = false;
  // Power handling: a refused suspend to serve after the recording, the media server's state,
  // and the Stop button's wish to skip the exit action once.
  bool SuspendPending = false;
  bool MediaMvpRunning = false;
  bool SkipExitActionOnce = false;
  // jt said that a task will not wake the PC, and the user has been told once in this run.
  bool WakeNoticeShown = false;
  // The wake alarm set before the last power-off, for the exit screen.
  std::optional<QDateTime> WakeUpAt;
  // The shutdown countdown window is open, and its seconds to the power-off.
  bool ShutdownCountdownActive = false;
  int ShutdownSecondsLeft = 0;

  // What handlers read of other windows' controls, and what windows tell each other.
  Options options;
  ProgramEvents events;

  // The front panel: its driver, the four lines of the last status screen, the counters of the
  // status screen and the large digits of the idle clock.
  LcdPanel lcd;
  LcdScreen LcdLines;
  StatusScreenState statusScreen;
  BigDigitGlyphTable BigDigitGlyphs;
  // What the on-screen copies of the LCD show; LcdCaptionChanged tells them.
  QString LcdCaption;
  int LcdCaptionPointSize = 9;

  RecorderState recorder;
  // The file of the recording prepared last in this run; the preview plays it.
  QString RecordFile;
  // The sensor readout: the name and value last read, for the status screen, and the sensor
  // timer's phase (1: its next tick starts the tool).
  QString MbmSensorName;
  QString MbmSensorValue;
  int MbmPhase = 0;
  ChannelCatalogue channels;
  NextRecording nextRecording;
  // The job list as the main timer last read it, and what spares reading it again unchanged.
  JobInventory jobInventory;
  // The tasks of the info folder's last reading; kept between readings.
  TaskTable tasks;
  // The job list (bare names of this program's job files) and the info list (the task key of
  // every info file read), as their list windows show them.
  QStringList jobList;
  QStringList infoList;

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
