#pragma once

#include <QString>
#include <array>

namespace orvex {

// One of the next scheduled recordings; all three texts are empty for an empty entry.
struct NextRecordingEntry {
  QString When;
  QString Channel;
  QString Programme;
};

// Entries 1 to 4 at indices 0 to 3; entry 1 is the next recording.
using NextRecording = std::array<NextRecordingEntry, 4>;

// The entry as the log names it: when, channel and programme with a blank between them.
inline QString NextRecordingText(const NextRecordingEntry& next) {
  return next.When + QLatin1Char(' ') + next.Channel + QLatin1Char(' ') + next.Programme;
}

}  // namespace orvex
