#pragma once

#include <QDeadlineTimer>
#include <QGroupBox>
#include <optional>

#include "rules/recording/command_line.h"
#include "windows/recording/limit_group.h"

class QComboBox;
class QLabel;
class QPushButton;

namespace orvex {

class Program;
class WhatToRecordFrame;

// "Record now" (fr11): the direct recording's limit and what follows it, the four recording
// buttons and the indicators of what is running. It records what WhatToRecordFrame shows.
class RecordNowFrame final : public QGroupBox {
  Q_OBJECT
 public:
  RecordNowFrame(Program& program, WhatToRecordFrame& what);

  void cmdStart_Click();
  void cmdStartNoLimit_Click();
  void cmdStartOTR_Click();
  void cmdStop_Click();
  void RunOrvex_Init();
  // How the recording tool ended, or why it was refused; nothing when no recording ran (a close
  // came first, or the tool was given up on at the end of the session).
  std::optional<RecordingToolEnd> RunOrvex(const QString& toolParams);
  // "Recording ended" in the log, after the failure line when the tool did not end with 0 or
  // was refused.
  void LogRecordingEnd(const std::optional<RecordingToolEnd>& toolEnd);
  // The end of the desktop session, or SIGTERM: a running recording is stopped through the
  // tool's stop command, and the window closes once it has ended (after 10 s at the latest)
  // without the exit action. Otherwise it closes as its close box does.
  void EndSession();
  void StopRecording();
  bool CheckRecordingMutex();
  void ReleaseRecordingMutex();
  void UpdateRecordingControls();
  // Moves the duration to its next step and the planned end of the running recording with it.
  // The one-touch button and the panel's first button step a one-touch recording this way.
  void StepDuration();

  // The limit counts from now: the stop time follows the duration and the other way round.
  void DurationFromStop();
  void StopFromDuration();

  LimitGroup limit;
  QComboBox* cbExitModeNorm = nullptr;
  QPushButton* cmdStartOTR = nullptr;
  QPushButton* cmdStart = nullptr;
  QPushButton* cmdStartNoLimit = nullptr;
  QPushButton* cmdStop = nullptr;
  QLabel* lblIndOTR = nullptr;
  QLabel* lblIndRecLim = nullptr;
  QLabel* lblIndRec = nullptr;

 signals:
  // After every change of the recording controls: the window's countdown runs while recording.
  void recordingControlsUpdated(bool recording);
  // The start and the planned end of the recording about to start are set: the status screen
  // shows them.
  void recordingTimesSet();
  // The recording tool runs, or has ended: the hold on sleep and the LED follow, and after the
  // end the exit action runs.
  void recordingStarted();
  void recordingEnded();

 private:
  void LayOut();
  void ConnectTimeFields();

  Program& program_;
  WhatToRecordFrame& what_;
  // Set by EndSession: until then a recording is waited for to its end.
  bool sessionEnding_ = false;
  QDeadlineTimer sessionEndDeadline_;
};

}  // namespace orvex
