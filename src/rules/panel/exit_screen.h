#pragma once

#include <QDateTime>
#include <QString>
#include <array>
#include <cstdint>
#include <optional>

#include "rules/scheduling/next_recording.h"

namespace orvex {

// What the LCD keeps showing after the program has ended.
enum class ExitScreen { None, NextProgramme, NextFour, NextThreeAndFreeSpace };

// The LCD in characters; its on-screen copy has the same size.
constexpr int kLcdColumns = 20;
constexpr int kLcdRows = 4;

using LcdScreen = std::array<QString, kLcdRows>;

// The first checked box wins, in the order of the settings dialog.
ExitScreen ChooseExitScreen(bool nextOnExit, bool next4OnExit, bool next3OnExit);

// A text as one LCD line: padded with blanks or cut to 20 characters.
QString LcdLine(const QString& text);

// "Free on X: 12.34 GB" for the drive of the recordings folder, "Free: (unknown)" when the free
// space could not be told.
QString FreeSpaceLine(const QString& recordingsFolder, std::optional<std::int64_t> freeBytes);

// "Wake-up 24.12. 20:07": when the PC, shut down, starts again for the next recording.
QString WakeUpLine(const QDateTime& wakeUp);

// The four lines of an exit screen other than None, each exactly 20 characters. A wake-up set
// before a power-off takes the first row that a list of recordings leaves blank.
LcdScreen ExitScreenLines(ExitScreen screen, const NextRecording& next,
                          const QString& recordingsFolder, std::optional<std::int64_t> freeBytes,
                          const std::optional<QDateTime>& wakeUp = std::nullopt);

}  // namespace orvex
