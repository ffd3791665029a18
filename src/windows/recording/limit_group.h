#pragma once

#include <QTime>
#include <array>
#include <functional>

#include "rules/recording/time_fields.h"

class QGridLayout;
class QLineEdit;
class QRadioButton;

namespace orvex {

class UpDown;

// The limit of a recording, as a duration (minutes and seconds) or as a stop time: the same
// group serves the scheduled task and the recording started now. Its controls keep the names
// they have always had, the direct group's with "Direct" at the end.
class LimitGroup {
 public:
  // `suffix` ends every control's name; `captions` names the four captions of its rows.
  LimitGroup(const char* suffix, const std::array<const char*, 4>& captions);

  // The duration row and the stop-time row, from `row` on in the two columns.
  void AddRows(QGridLayout& layout, int row) const;
  // Wires the fields to one another: the stop follows the duration and the duration the stop
  // through the two rules the owner gives.
  void Connect(std::function<void()> stopFromDuration, std::function<void()> durationFromStop);

  // The fields of the chosen mode are enabled; the spinners follow their fields.
  void UpdateStopMode();
  ClockFields StopFields() const;
  void ShowDurationSeconds(int seconds);
  void ShowStop(const QTime& stop);

  QRadioButton* optDuration = nullptr;
  QRadioButton* optStopAt = nullptr;
  QLineEdit* edDuration = nullptr;
  QLineEdit* edDurationM = nullptr;
  UpDown* udnDurationM = nullptr;
  QLineEdit* edRecEndHour = nullptr;
  UpDown* udnRecEndHour = nullptr;
  QLineEdit* edRecEndMin = nullptr;
  UpDown* udnRecEndMin = nullptr;
  QLineEdit* edRecEndSec = nullptr;

 private:
  std::array<const char*, 4> captions_;
};

}  // namespace orvex
