#pragma once

#include <QDateTime>
#include <QString>
#include <cstdint>
#include <functional>
#include <optional>

#include "rules/panel/exit_screen.h"
#include "rules/scheduling/next_recording.h"

namespace orvex {

// What the status screen shows, read from the program at one refresh.
struct StatusSnapshot {
  QTime now;
  // Index of the input source: 0 tuner, 1 composite, 2 S-Video.
  int source = 0;
  QString channel;
  bool recording = false;
  bool limited = false;
  bool oneTouch = false;
  bool scheduled = false;
  QTime recStart;
  QDateTime recEnd;
  int remainingSeconds = 0;
  // The shutdown countdown window is open, with the seconds its label shows.
  bool countdownOpen = false;
  QString countdownCaption;
  NextRecordingEntry next;
  QString fileName;
  bool readSensor = false;
  QString sensorName;
  QString sensorValue;
  // The free bytes of the recordings' file system; asked only when line 4 shows them.
  std::function<std::optional<std::int64_t>()> freeSpace;
};

// The counters that carry from one refresh to the next.
struct StatusScreenState {
  int StatusRotation = 0;
  int StateBlink = 0;
  int ShutdownBlink = 0;
};

// Whether this refresh shows the big clock rather than the status screen.
bool ShowsBigClock(bool recording, bool countdownOpen, bool idleClock);

// Whether the recordings folder is a local absolute path whose file system can tell its free
// space: not empty, not a network path (//server/share), not a URL.
bool IsLocalFolder(const QString& folder);

// "HH:MM:SS" of a count of seconds after midnight, whole days dropped.
QString SecondsAsTime(int seconds);

// "Free: 12.34 GB" in gigabytes of 1024^3 bytes, or "Free: (unknown)".
QString StatusFreeSpaceText(std::optional<std::int64_t> freeBytes);

// One refresh of the status screen: the lines before it (line 1 is kept for an unknown source)
// and the counters in, the four 20-character lines and the counters out.
LcdScreen StatusScreenLines(const StatusSnapshot& snapshot, StatusScreenState& state,
                            const LcdScreen& before);

}  // namespace orvex
