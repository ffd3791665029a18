#pragma once

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <cstdint>

#include "core/time_text.h"
#include "rules/scheduling/next_recording.h"

namespace orvex {

// The next recordings of a job list, worked out again only when they can differ: when the list
// has changed, when the clock has passed the minute of the earliest job that was still ahead, or
// when the clock went back.
class NextRecordingsCache {
 public:
  // `revision` is different whenever `jobList` is.
  const NextRecording& Update(const QStringList& jobList, std::uint64_t revision,
                              const QDateTime& now);

 private:
  bool computed_ = false;
  std::uint64_t revision_ = 0;
  // The minute of the last computation and the minute of the earliest job at or after it (as
  // yyyyMMddHHmm); an empty `until_` when no job is ahead. In between nothing can change.
  QString from_;
  QString until_;
  bool cacheable_ = true;
  NextRecording next_;
  MinuteStamp minuteStamp_;
};

}  // namespace orvex
