#pragma once

#include <QString>
#include <array>
#include <cstdint>

namespace orvex {

// Where a task was made, as its info file stores it: it picks the board list and the owner of
// the messages, and how the lists show the task.
enum TaskOrigin : std::int32_t {
  kOriginMainWindow = -1,  // "Manual"
  kOriginFavourites = 0,   // "EPG"
};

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
  std::int32_t Origin = kOriginFavourites;  // a TaskOrigin as stored; 0 when the line is missing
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
