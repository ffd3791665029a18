#include "rules/panel/status_screen.h"

#include <algorithm>
#include <cmath>

#include "core/numbers.h"
#include "core/time_text.h"

namespace orvex {

namespace {

constexpr int kSecondsPerDay = 24 * 60 * 60;
constexpr double kBytesPerGigabyte = 1024.0 * 1024.0 * 1024.0;
// The programme name scrolls once it is longer than this.
constexpr int kProgrammeFits = 14;
// Refreshes of each part of line 4's rotation, counted from the end of the scrolling.
constexpr int kProgrammeEnd = 10;
constexpr int kChannelEnd = 15;
constexpr int kWhenEnd = 20;
constexpr int kFileEnd = 25;
constexpr int kFreeSpaceEnd = 30;
constexpr int kRotationEnd = 35;

QString LineOne(const StatusSnapshot& snapshot, const QString& before) {
  const QString now = TimeText(snapshot.now);
  switch (snapshot.source) {
    case 0:
      return now + QStringLiteral(" | ") + snapshot.channel;
    case 1:
      return now + QStringLiteral(" | Composite");
    case 2:
      return now + QStringLiteral(" | S-Video");
    default:
      // The previous text stays, its time included, so the clock on this line stands still for a
      // source outside 0 to 2.
      return before;
  }
}

QString LineTwo(const StatusSnapshot& snapshot) {
  if (!snapshot.recording) return QString();
  const QString start = TimeText(snapshot.recStart);
  if (snapshot.limited || snapshot.oneTouch || snapshot.scheduled) {
    return start + QStringLiteral(" - ") + TimeText(snapshot.recEnd.time());
  }
  return start + QStringLiteral(" -");
}

QString LineThree(const StatusSnapshot& snapshot, StatusScreenState& state) {
  const QString remaining = SecondsAsTime(snapshot.remainingSeconds);
  if (snapshot.recording) {
    // The flag flips at each refresh of a recording, so the label shows on every second one; from
    // 0 the first refresh shows only the time.
    if (state.StateBlink == 1) {
      state.StateBlink = 0;
      if (snapshot.oneTouch) return remaining + QStringLiteral(" | OT-RECORD");
      if (snapshot.scheduled) return remaining + QStringLiteral(" | SCHEDULED");
      return remaining + QStringLiteral(" | RECORDING");
    }
    state.StateBlink = 1;
    return remaining + QStringLiteral(" |");
  }
  if (snapshot.countdownOpen) {
    const QString seconds = snapshot.countdownCaption + QStringLiteral(" sec.");
    if (state.ShutdownBlink == 1) {
      state.ShutdownBlink = 0;
      return QStringLiteral("SHUT DOWN in ") + seconds;
    }
    state.ShutdownBlink = 1;
    // Ten blanks replace "SHUT DOWN " so that the seconds keep their column while the words blink.
    return QStringLiteral("          in ") + seconds;
  }
  return remaining + QStringLiteral(" |  I D L E");
}

QString LineFour(const StatusSnapshot& snapshot, StatusScreenState& state, const QString& before) {
  const NextRecordingEntry& next = snapshot.next;
  // The extra refreshes a long name gets; they shift every later limit too. A 20-character name
  // gives 6, so its part lasts while c is below 16 instead of 10.
  const int d = std::max(0, static_cast<int>(next.Programme.trimmed().size()) - kProgrammeFits);
  int& c = state.StatusRotation;
  QString line = before;
  if (c < d + kProgrammeEnd) {
    // Positions count from 1; the first refresh shows the name from its start as well.
    line = QStringLiteral("Next: ") + next.Programme.mid(std::max(c, 1) - 1);
    ++c;
  } else if (c < d + kChannelEnd) {
    line = QStringLiteral("Next: ") + next.Channel;
    ++c;
  } else if (c < d + kWhenEnd) {
    line = QStringLiteral("Next: ") + next.When;
    ++c;
  } else if (c < d + kFileEnd) {
    line = QStringLiteral("Now : ") + (snapshot.recording ? snapshot.fileName : QString());
    ++c;
  }
  // Tested after the increments above, not as another else: the refresh that raises c from d + 24
  // to d + 25 shows the free space at once and counts twice. A full round takes d + 35 refreshes.
  if (c >= d + kFileEnd) {
    if (snapshot.readSensor && c >= d + kFreeSpaceEnd) {
      line =
          QStringLiteral("MBM: ") + snapshot.sensorName + QLatin1Char('=') + snapshot.sensorValue;
    } else {
      line = StatusFreeSpaceText(snapshot.freeSpace ? snapshot.freeSpace() : std::nullopt);
    }
    ++c;
    // Greater than, not equal, so that c also returns to 0 when a shorter programme name has
    // lowered d in mid-round.
    if (c > d + kRotationEnd) c = 0;
  }
  return line;
}

}  // namespace

bool ShowsBigClock(bool recording, bool countdownOpen, bool idleClock) {
  return !recording && !countdownOpen && idleClock;
}

bool IsLocalFolder(const QString& folder) {
  return folder.startsWith(QLatin1Char('/')) && !folder.startsWith(QStringLiteral("//"));
}

QString SecondsAsTime(int seconds) {
  // The second modulo brings a negative count into the day: -1 becomes 86399, shown as 23:59:59,
  // and 90061 becomes 3661, shown as 01:01:01.
  const int ofDay = ((seconds % kSecondsPerDay) + kSecondsPerDay) % kSecondsPerDay;
  return TimeText(ofDay / 3600, ofDay / 60 % 60, ofDay % 60);
}

QString StatusFreeSpaceText(std::optional<std::int64_t> freeBytes) {
  if (!freeBytes) return QStringLiteral("Free: (unknown)");
  const double gigabytes =
      std::round(static_cast<double>(*freeBytes) / kBytesPerGigabyte * 100.0) / 100.0;
  return QStringLiteral("Free: ") + FormatTwoDecimals(gigabytes) + QStringLiteral(" GB");
}

LcdScreen StatusScreenLines(const StatusSnapshot& snapshot, StatusScreenState& state,
                            const LcdScreen& before) {
  LcdScreen lines;
  lines[0] = LineOne(snapshot, before[0]);
  lines[1] = LineTwo(snapshot);
  lines[2] = LineThree(snapshot, state);
  lines[3] = LineFour(snapshot, state, before[3]);
  for (QString& line : lines) line = LcdLine(line);
  return lines;
}

}  // namespace orvex
