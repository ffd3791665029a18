/*
 * Composes the four rows of text that stay on the LCD after the program ends. ChooseExitScreen
 * turns the settings into one screen, and ExitScreenLines fills its rows and brings them all to
 * full width at the end.
 */
#include "rules/panel/exit_screen.h"

#include <cmath>

#include "core/numbers.h"

namespace orvex {

namespace {
constexpr double kBytesPerGigabyte = 1024.0 * 1024.0 * 1024.0;

QString WhenAndChannel(const NextRecordingEntry& entry) {
  return entry.When + QLatin1Char(' ') + entry.Channel;
}
}  // namespace

ExitScreen ChooseExitScreen(bool nextOnExit, bool next4OnExit, bool next3OnExit) {
  if (nextOnExit) return ExitScreen::NextProgramme;
  if (next4OnExit) return ExitScreen::NextFour;
  if (next3OnExit) return ExitScreen::NextThreeAndFreeSpace;
  return ExitScreen::None;
}

QString LcdLine(const QString& text) {
  // leftJustified does not shorten, so the cut comes first. "Next Program:" has 13 characters and
  // gets 7 blanks.
  return text.left(kLcdColumns).leftJustified(kLcdColumns, QLatin1Char(' '));
}

QString FreeSpaceLine(const QString& recordingsFolder, std::optional<std::int64_t> freeBytes) {
  if (recordingsFolder.isEmpty() || !freeBytes) return QStringLiteral("Free: (unknown)");
  // Rounded to hundredths: 13250000000 bytes are 12.34002 GB, which becomes 12.34.
  const double gigabytes =
      std::round(static_cast<double>(*freeBytes) / kBytesPerGigabyte * 100.0) / 100.0;
  return QStringLiteral("Free on ") + recordingsFolder.at(0) + QStringLiteral(": ") +
         FormatTwoDecimals(gigabytes) + QStringLiteral(" GB");
}

QString WakeUpLine(const QDateTime& wakeUp) {
  return QStringLiteral("Wake-up ") + wakeUp.toString(QStringLiteral("dd.MM. HH:mm"));
}

LcdScreen ExitScreenLines(ExitScreen screen, const NextRecording& next,
                          const QString& recordingsFolder, std::optional<std::int64_t> freeBytes,
                          const std::optional<QDateTime>& wakeUp) {
  LcdScreen lines;
  // Stays 0 for screens that are not lists, so those never show the wake-up line.
  std::size_t listedRows = 0;
  switch (screen) {
    case ExitScreen::NextProgramme:
      lines = {QStringLiteral("Next Program:"), next[0].Programme, next[0].Channel, next[0].When};
      break;
    case ExitScreen::NextFour:
      listedRows = lines.size();
      break;
    case ExitScreen::NextThreeAndFreeSpace:
      listedRows = 3;
      lines[3] = FreeSpaceLine(recordingsFolder, freeBytes);
      break;
    case ExitScreen::None:
      break;
  }
  // True from the start without a wake-up, so the value is read below only when there is one. With
  // two recordings on NextFour it takes the third row; with four it is not shown.
  bool wakeUpShown = !wakeUp;
  for (std::size_t row = 0; row < listedRows; ++row) {
    // An empty entry has no time; once one is empty all later ones are.
    if (!next[row].When.isEmpty()) {
      lines[row] = WhenAndChannel(next[row]);
    } else if (!wakeUpShown) {
      lines[row] = WakeUpLine(*wakeUp);
      wakeUpShown = true;
    }
  }
  for (QString& line : lines) line = LcdLine(line);
  return lines;
}

}  // namespace orvex
