#pragma once

#include <QMainWindow>
#include <memory>

#include "platform/power_requests.h"
#include "widgets/twips.h"

class QLabel;
class QTimer;
class QToolBar;

namespace orvex {

class FrontPanelFrame;
class MissedRecordings;
class Program;
class RecordNowFrame;
class ScheduleFrame;
class SettingBindings;
class WhatToRecordFrame;

// The main window; closing it ends the program. It composes the frames that their subsystems
// own, whose controls hold the settings they show while the program runs:
//   windows/recording/what_to_record_frame   "What to record" (fr6)
//   windows/recording/record_now_frame       "Record now" (fr11)
//   windows/scheduling/schedule_frame        "Schedule a task" (fr9)
//   windows/panel/front_panel_frame          "Front panel" (fr8)
// It keeps the toolbar, the timers, the load and the close:
//   windows/app/main_window.cpp            construction, load and close, the toolbar
//   windows/app/main_window_layout.cpp     the frames and their places
//   windows/app/main_window_settings.cpp   the keys its controls hold
//   windows/app/timer_handlers.cpp         tmrMain, tmrSecond, tmr100, tmrMBM
//   windows/app/toolbar_shortcuts.cpp      toolbar clicks and function keys
class frmmain final : public QMainWindow {
  Q_OBJECT
 public:
  explicit frmmain(Program& program);
  ~frmmain() override;

  void frmmain_Load();

  // The program this window belongs to, for the handlers of other files that get the window.
  Program& program() const { return program_; }

  // Toolbar and decoration.
  QToolBar* tbMain = nullptr;
  QList<QIcon> imlMain;
  QLabel* imgTop = nullptr;

  // Timers.
  QTimer* tmrMain = nullptr;
  QTimer* tmrSecond = nullptr;
  QTimer* tmr100 = nullptr;
  QTimer* tmrMBM = nullptr;

  // The frames: whatToRecord (fr6) stands at the left margin, frontPanel (fr8) is the lowest
  // and furthest right.
  WhatToRecordFrame* whatToRecord = nullptr;
  RecordNowFrame* recordNow = nullptr;
  ScheduleFrame* schedule = nullptr;
  FrontPanelFrame* frontPanel = nullptr;

  // Timers.
  void tmrMain_Timer();
  void tmrSecond_Timer();
  void tmr100_Timer();
  void tmrMBM_Timer();

  // The end of the desktop session, or SIGTERM: open message boxes end with their Escape answer
  // and later ones are not shown, no recording starts any more, a running recording is stopped
  // through the tool's stop command, and the window closes once it has ended (after 10 s at the
  // latest) without the exit action. Otherwise it closes as its close box does.
  void EndSession();
  // Both limit groups' fields for their chosen mode.
  void UpdateStopMode();

  // The load hooks the window's messages for the power requests and keeps what handled them
  // before; the close puts that back. Empty while the window is not hooked.
  platform::WindowProc SavedWindowProc;

 signals:
  // The close was accepted and the window is gone: the event loop may end.
  void unloaded();

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  void ConnectTimerHandlers();

  // Sets cancel to refuse the close.
  void frmmain_Close(bool& cancel);
  void SizeToFrames();

  void CreateControls();
  void LayOutControls();
  void FillToolbar();
  void HookWindowProc();
  void RestoreWindowProc();
  // A "/sched" start records the task of its info file here, before the load returns.
  void ScheduledLaunch();
  void BindSettings();
  void SaveSettings();
  void ShowExitScreen();

  static const PlacementKeys kPlacement;
  Program& program_;
  std::unique_ptr<SettingBindings> bindings_;
  std::unique_ptr<MissedRecordings> missedRecordings_;
  // Main timer ticks up to the next media-server check for the label alone.
  int mediaMvpTicks_ = 0;
};

}  // namespace orvex
