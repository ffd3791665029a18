#pragma once

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <optional>

#include "program/job_inventory.h"
#include "rules/extras/sensor_readout.h"
#include "rules/panel/big_clock.h"
#include "rules/panel/lcd_panel.h"
#include "rules/panel/status_screen.h"
#include "rules/recording/channel_catalogue.h"
#include "rules/recording/recorder_state.h"
#include "rules/scheduling/next_recording.h"
#include "rules/scheduling/task_record.h"

namespace orvex {

// The parts of the program's state, each owned by one subsystem: only that subsystem's handlers
// write it; others read it.

// Start-up and exit (windows/app).
struct AppState {
  std::uint32_t StartRecMessageId = 0;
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
};

// The recording and what it records from.
struct RecordingState {
  RecorderState recorder;
  // The countdown of the running recording.
  int RemainingSeconds = 0;
  // The file of the recording prepared last in this run; the preview plays it.
  QString RecordFile;
  ChannelCatalogue channels;
};

// The scheduled recordings.
struct SchedulingState {
  explicit SchedulingState(const QString& taskFolder) : jobInventory(taskFolder) {}

  NextRecording nextRecording;
  // The job list as the main timer last read it, and what spares reading it again unchanged.
  JobInventory jobInventory;
  // The tasks of the info folder's last reading; kept between readings.
  TaskTable tasks;
  // The job list (bare names of this program's job files) and the info list (the task key of
  // every info file read), as their list windows show them.
  QStringList jobList;
  QStringList infoList;
};

// The front panel: its driver, the four lines of the last status screen, the counters of the
// status screen and the large digits of the idle clock.
struct PanelState {
  PanelState(platform::PortIo& port, const platform::Clock& clock,
             const std::int64_t& perfFrequency);

  LcdPanel lcd;
  LcdScreen LcdLines;
  StatusScreenState statusScreen;
  BigDigitGlyphTable BigDigitGlyphs;
  // The LED's half of its blink cycle while a recording runs.
  int LedBlinkPhase = 0;
  // Latched when the panel's start button is seen pressed; served by the main timer.
  bool PanelStartRequest = false;
  // A panel button's press was handled and the idle code has not been read since.
  bool ButtonHeld = false;
  // What the on-screen copies of the LCD show; LcdCaptionChanged tells them.
  QString LcdCaption;
  int LcdCaptionPointSize = 9;
  // Whether a caption was set at all: a copy made later starts with it.
  bool LcdCaptionSet = false;
};

// Power handling.
struct PowerState {
  bool HibernateOnExit = false;
  // A refused suspend to serve after the recording, the media server's state, and the Stop
  // button's wish to skip the exit action once.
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
};

// The sensor readout: the name and value last read, for the status screen, and the sensor
// timer's phase.
struct SensorReadoutState {
  QString MbmSensorName;
  QString MbmSensorValue;
  MbmTimerPhase MbmPhase = MbmTimerPhase::kReadFile;
};

}  // namespace orvex
