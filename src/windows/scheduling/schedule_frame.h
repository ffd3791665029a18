#pragma once

#include <QGroupBox>

#include "windows/recording/limit_group.h"

class QCalendarWidget;
class QCheckBox;
class QComboBox;
class QDate;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace orvex {

class Program;
class UpDown;
class WhatToRecordFrame;
struct GuideCopy;

// "Schedule a task" (fr9): start, limit, extra minutes, recurrence and what follows a task,
// and the task list buttons. A task records what WhatToRecordFrame shows.
class ScheduleFrame final : public QGroupBox {
  Q_OBJECT
 public:
  ScheduleFrame(Program& program, WhatToRecordFrame& what);

  void UpdateRepeatControls();
  void UpdateRepeatDates();
  void AddTaskFromMain(bool withAdditionalTime);
  void cmdTaskList_Click();
  void cmdInfList_Click();
  void cmdMonth_Click();
  void mv1_DateClick(const QDate& date);
  // A favourites row double-clicked: its channel, name, start and length go into the fields.
  void CopyGuideProgramme(const GuideCopy& copy);

  // The limit counts from the task's start.
  void DurationFromStop();
  void StopFromDuration();
  // The seconds from now to the stop time: the countdown of a scheduled recording in stop-time
  // mode.
  void DurationFromNowToStop();

  // Start of a task.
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
  // Made at its first opening (cmdMonth_Click).
  QCalendarWidget* mv1 = nullptr;

  LimitGroup limit;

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

 private:
  void CreateControls();
  void LayOut();
  void ConnectTimeFields();
  void ConnectRecurrence();
  void MakeCalendar();

  Program& program_;
  WhatToRecordFrame& what_;
};

}  // namespace orvex
