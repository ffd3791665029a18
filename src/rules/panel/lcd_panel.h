#pragma once

#include <QString>
#include <cstdint>
#include <functional>

namespace orvex {

namespace platform {
class Clock;
class PortIo;
}  // namespace platform

// HD44780 instructions the program sends.
namespace lcd {
constexpr std::uint8_t kClearDisplay = 0x01;
constexpr std::uint8_t kEntryModeIncrement = 0x06;
constexpr std::uint8_t kDisplayOnCursorOff = 0x0C;
constexpr std::uint8_t kFunctionSet8Bit2Line5x8 = 0x38;
// Plus 8 times the custom character's code, 0 to 7.
constexpr std::uint8_t kSetCharacterGeneratorAddress = 0x40;
constexpr int kCustomCharacterRows = 8;
}  // namespace lcd

// The base address of the port typed as hexadecimal digits without a prefix ("378" is 0x378):
// the leading hex digits after blanks, 0 when there are none.
std::uint32_t ParsePortAddress(const QString& text);

// The front panel's driver: an HD44780 display, the LED and the buttons on the parallel port.
class LcdPanel {
 public:
  // The frequency is the program's reading of the performance counter, made at start-up.
  LcdPanel(platform::PortIo& port, const platform::Clock& clock, const std::int64_t& perfFrequency);

  // What the driver reads of the rest of the program at each transfer.
  std::function<bool()> IsRecording;
  std::function<bool()> UseLed;

  bool PortDriverLoaded = false;
  bool LcdInUse = false;
  std::uint32_t DataPort = 0;
  std::uint32_t StatusPort = 0;
  std::uint32_t ControlPort = 0;

  // Reaches the port and initialises the display; false, changing nothing, when the port cannot
  // be reached. The display is initialised also when the LCD option is off.
  bool LcdInit(const QString& portText, bool lcdOptionOn);
  void LcdCommand(std::uint8_t command);
  void LcdWriteChar(std::uint8_t code);
  // The character's Windows-1252 byte, "?" for one it lacks; codes 0 to 7 are the custom ones.
  void LcdPutChar(QChar character);
  // Line 1 to 4, column from 1; any other line sends nothing.
  void LcdGotoXY(int line, int column);
  void LcdText(int line, int column, const QString& text);
  void LedOn();
  void LedOff();
  std::uint8_t ReadPanelButtons();

 private:
  void BusyWait(double seconds) const;

  platform::PortIo& port_;
  const platform::Clock& clock_;
  const std::int64_t& perfFrequency_;
  bool needsDelays_ = true;
};

}  // namespace orvex
