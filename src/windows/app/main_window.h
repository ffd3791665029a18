#pragma once

#include <QDeadlineTimer>
#include <QMainWindow>
#include <memory>
#include <optional>

#include "platform/power_requests.h"
#include "widgets/twips.h"

class QCalendarWidget;
class QCheckBox;
class QComboBox;
class QDate;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTimer;
class QToolBar;

namespace orvex {

class MissedRecordings;
class Program;
class SettingBindings;
struct GuideCopy;
class UpDown;

// The main window; closing it ends the program. Its controls hold the settings they show
// while the program runs. The handlers of each concern are defined in that concern's file:
//   windows/app/main_window.cpp            construction, load and close, the toolbar
//   windows/app/main_window_layout.cpp     the controls and their layout
//   windows/app/main_window_settings.cpp   the keys its controls hold
//   windows/app/timer_handlers.cpp         tmrMain, tmrSecond, tmr100, tmrMBM
//   windows/recording/time_field_handlers.cpp   start, duration and stop-time fields, calendar
//   windows/recording/catalogue_handlers.cpp    channel list and source box
//   windows/recording/recorder_handlers.cpp     the recording buttons, RunOrvex_Init, RunOrvex
//   windows/scheduling/recurrence_handlers.cpp  recurrence fields and tasks made here
//   windows/scheduling/scheduled_launch_handlers.cpp  the recording of a scheduled start
//   windows/scheduling/task_list_buttons.cpp    the task list buttons
//   windows/guide/guide_copy_handlers.cpp       a favourite copied into the fields
//   windows/extras/toolbar_shortcuts.cpp   toolbar clicks and function keys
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

  // Frames: fr6 stands at the left margin, fr8 is the lowest and furthest right.
  QGroupBox* fr6 = nullptr;
  QGroupBox* fr8 = nullptr;
  QGroupBox* fr9 = nullptr;
  QGroupBox* fr11 = nullptr;

  // Start of a task to schedule.
  QLineEdit* edDay = nullptr;
  UpDown* udnDay = nullptr;
  QLineEdit* edMonth = nullptr;
  UpDown* udnMonth = nullptr;
  QLineEdit* edYear = nullptr;
  UpDown* udnYear = nullptr;
  QLineEdit* edHour = nullptr;
  UpDown* udnHour = nullptr;
  QLineEdit* edMin = nullptr;
  UpDown* udnMin = nullptr;
  QPushButton* cmdMonth = nullptr;
  QCalendarWidget* mv1 = nullptr;

  // Length of a task to schedule.
  QRadioButton* optRecDuration = nullptr;
  QRadioButton* optRecStopAt = nullptr;
  QLineEdit* edDuration = nullptr;
  QLineEdit* edDurationM = nullptr;
  UpDown* udnDurationM = nullptr;
  QLineEdit* edRecEndHour = nullptr;
  UpDown* udnRecEndHour = nullptr;
  QLineEdit* edRecEndMin = nullptr;
  UpDown* udnRecEndMin = nullptr;
  QLineEdit* edRecEndSec = nullptr;

  // Extra minutes before and after a task.
  QLineEdit* edAddBefore = nullptr;
  UpDown* udnAddBefore = nullptr;
  QLineEdit* edAddAfter = nullptr;
  UpDown* udnAddAfter = nullptr;

  QComboBox* cbExitModeSched = nullptr;
  QPushButton* cmdTaskList = nullptr;
  QPushButton* cmdInfList = nullptr;

  // Recurrence of a task.
  QRadioButton* optOnce = nullptr;
  QRadioButton* optDaily = nullptr;
  QRadioButton* optWeekly = nullptr;
  QRadioButton* optMonthly = nullptr;
  QCheckBox* chkMonday = nullptr;
  QCheckBox* chkTuesday = nullptr;
  QCheckBox* chkWednesday = nullptr;
  QCheckBox* chkThursday = nullptr;
  QCheckBox* chkFriday = nullptr;
  QCheckBox* chkSaturday = nullptr;
  QCheckBox* chkSunday = nullptr;
  QLineEdit* edRecurringNumber = nullptr;
  UpDown* udnRecurringNumber = nullptr;
  QLabel* lblFirstDay = nullptr;
  QLabel* lblFirstMonth = nullptr;
  QLabel* lblFirstYear = nullptr;
  QLabel* lblLastDay = nullptr;
  QLabel* lblLastMonth = nullptr;
  QLabel* lblLastYear = nullptr;

  // What to record.
  QComboBox* cbProfile = nullptr;
  QComboBox* cbSource = nullptr;
  QLabel* lblChannel = nullptr;
  QComboBox* cbChannel = nullptr;
  QLineEdit* edFilename = nullptr;
  QLineEdit* edAddPar = nullptr;
  QComboBox* cbBoardMan = nullptr;
  QCheckBox* chkMinimize = nullptr;
  QCheckBox* chkTimestamp = nullptr;

  // Recording now.
  QPushButton* cmdStartOTR = nullptr;
  QPushButton* cmdStart = nullptr;
  QPushButton* cmdStartNoLimit = nullptr;
  QPushButton* cmdStop = nullptr;
  QRadioButton* optRecDurationDirect = nullptr;
  QRadioButton* optRecStopAtDirect = nullptr;
  QLineEdit* edDurationDirect = nullptr;
  QLineEdit* edDurationMDirect = nullptr;
  UpDown* udnDurationMDirect = nullptr;
  QLineEdit* edRecEndHourDirect = nullptr;
  UpDown* udnRecEndHourDirect = nullptr;
  QLineEdit* edRecEndMinDirect = nullptr;
  UpDown* udnRecEndMinDirect = nullptr;
  QLineEdit* edRecEndSecDirect = nullptr;
  QComboBox* cbExitModeNorm = nullptr;
  QLabel* lblIndOTR = nullptr;
  QLabel* lblIndRecLim = nullptr;
  QLabel* lblIndRec = nullptr;

  // Front panel copy and indicators.
  QLabel* lblLCD = nullptr;
  QLabel* lblKey = nullptr;
  QLabel* lblButton = nullptr;
  QLabel* lblMVP = nullptr;

  // Timers.
  void tmrMain_Timer();
  void tmrSecond_Timer();
  void tmr100_Timer();
  void tmrMBM_Timer();

  // Channel list and source.
  void ReadPresets();
  void cbSource_Click();

  // Recording.
  void cmdStart_Click();
  void cmdStartNoLimit_Click();
  void cmdStartOTR_Click();
  void cmdStop_Click();
  void RunOrvex_Init();
  // The recording tool's exit code; nothing when no recording ran.
  std::optional<int> RunOrvex(const QString& toolParams);
  // "Recording ended" in the log, after the failure line when the tool did not end with 0.
  void LogRecordingEnd(std::optional<int> exitCode);
  // The end of the desktop session, or SIGTERM: a running recording is stopped through the
  // tool's stop command, and the window closes once it has ended (after 10 s at the latest)
  // without the exit action. Otherwise it closes as its close box does.
  void EndSession();
  void StopRecording();
  bool CheckRecordingMutex();
  void ReleaseRecordingMutex();
  void UpdateRecordingControls();

  // Time fields.
  void UpdateStopMode();
  void DurationFromStop();
  // The scheduling group's seconds from now to its stop time: the countdown of a scheduled
  // recording in stop-time mode.
  void DurationFromNowToStop();
  void StopFromDuration();
  void DurationFromStopDirect();
  void StopFromDurationDirect();
  void cmdMonth_Click();
  void mv1_DateClick(const QDate& date);

  // Recurrence and tasks made in this window.
  void UpdateRepeatControls();
  void UpdateRepeatDates();
  void AddTaskFromMain(bool withAdditionalTime);

  // The task list windows.
  void cmdTaskList_Click();
  void cmdInfList_Click();

  // A favourites row double-clicked: its channel, name, start and length go into the fields.
  void CopyGuideProgramme(const GuideCopy& copy);

  // The load hooks the window's messages for the power requests and keeps what handled them
  // before; the close puts that back. Empty while the window is not hooked.
  platform::WindowProc SavedWindowProc;

 signals:
  // The close was accepted and the window is gone: the event loop may end.
  void unloaded();

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  // Each concern's file wires its own controls' events.
  void ConnectTimerHandlers();
  void ConnectCatalogueHandlers();
  void ConnectRecorderHandlers();
  void ConnectTimeFieldHandlers();
  void ConnectRecurrenceHandlers();
  void ConnectTaskListHandlers();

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
  // Set by EndSession: until then a recording is waited for to its end.
  bool sessionEnding_ = false;
  QDeadlineTimer sessionEndDeadline_;
  Program& program_;
  std::unique_ptr<SettingBindings> bindings_;
  std::unique_ptr<MissedRecordings> missedRecordings_;
};

}  // namespace orvex
