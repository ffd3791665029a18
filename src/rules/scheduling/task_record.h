#pragma once

#include <QString>
#include <array>
#include <cstdint>

namespace orvex {

// One task as read from its info file. Texts are cut to their field's width when stored;
// users trim them.
struct TaskRecord {
  static constexpr qsizetype kPathWidth = 255;
  static constexpr qsizetype kTextWidth = 255;
  static constexpr qsizetype kMinutesWidth = 2;
  static constexpr qsizetype kYearWidth = 4;
  static constexpr qsizetype kTwoDigitWidth = 2;
  static constexpr qsizetype kShortWidth = 10;
  static constexpr qsizetype kProfileWidth = 30;

  QString InfoPath;
  QString ToolParams;
  std::int32_t ProfileIndex = 0;
  std::int32_t SourceIndex = 0;
  std::int32_t ChannelIndex = 0;
  QString ProgName;
  QString AddBefore;
  QString AddAfter;
  QString AddParams;
  QString ProgYear;
  QString ProgMonth;
  QString ProgDay;
  QString ProgHour;
  QString ProgMinute;
  QString LimitSecs;
  QString TaskKey;
  QString JobName;
  QString ProfileName;
  QString StartDate;
  QString StartTime;
  QString EndDate;
  QString EndTime;
  std::int32_t Origin = 0;  // -1 made in the main window ("Manual"), 0 from the guide ("EPG")
  QString ProgSecs;
  std::int32_t BoardIndex = 0;
};

// The tasks of the last reading of the info folder, from slot 0 in listing order. A reading
// does not clear the slots above the ones it fills.
struct TaskTable {
  static constexpr int kSlots = 256;
  std::array<TaskRecord, kSlots> records;
  // How many slots the last reading filled.
  int slotsRead = 0;
};

}  // namespace orvex
