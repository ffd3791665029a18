/*
 * Drives a character LCD, its LED and the panel buttons through three neighbouring port addresses.
 * LcdInit must succeed first: until then transfers, LED switching and button reads do nothing.
 * LcdText sets the position once and sends its characters through LcdPutChar to LcdWriteChar. Each
 * transfer ends in a timed wait, because the code does not ask the controller whether it is ready.
 */
#include "rules/panel/lcd_panel.h"

#include "core/windows_1252.h"
#include "platform/clock.h"
#include "platform/port_io.h"

namespace orvex {

namespace {

// Control register bits during a transfer: bit 0 is the enable strobe (the controller takes the
// byte as it rises), bit 2 selects the character register, bits 1 and 3 are always set; bit 3
// is also the LED, so every transfer leaves it on.
constexpr std::uint8_t kControlStrobe = 0x01;
constexpr std::uint8_t kControlAlwaysOn = 0x02 | 0x08;
constexpr std::uint8_t kControlCharacterRegister = 0x04;
constexpr std::uint8_t kControlCommandSetup = kControlAlwaysOn;                        // 0x0A
constexpr std::uint8_t kControlCommandStrobe = kControlCommandSetup | kControlStrobe;  // 0x0B
// 0x0E, and 0x0F with the strobe.
constexpr std::uint8_t kControlCharacterSetup = kControlAlwaysOn | kControlCharacterRegister;
constexpr std::uint8_t kControlCharacterStrobe = kControlCharacterSetup | kControlStrobe;
constexpr std::uint8_t kControlLedOn = 0x08;
constexpr std::uint8_t kControlLedOff = 0x00;

constexpr std::uint32_t kStatusOffset = 1;
constexpr std::uint32_t kControlOffset = 2;

// Waits after a transfer, longer than the controller's execution times: 37 us for most
// instructions and characters, 1.52 ms for clear and return home.
constexpr double kCommandDelaySeconds = 0.0008;
constexpr double kCharacterDelaySeconds = 0.00005;
constexpr double kClearDelaySeconds = 0.0016;
constexpr std::uint8_t kReturnHome = 0x02;
constexpr std::uint8_t kReturnHomeMask = 0xFE;

// The set-display-address commands of column 1 minus 1, for lines 1 to 4.
constexpr std::uint8_t kLineAddressBeforeColumn1[] = {0x7F, 0xBF, 0x93, 0xD3};
constexpr int kLines = 4;

// Sent in this order by LcdInit; the clear comes last and has the long wait, so text can follow at
// once.
constexpr std::uint8_t kInitCommands[] = {lcd::kFunctionSet8Bit2Line5x8, lcd::kEntryModeIncrement,
                                          lcd::kDisplayOnCursorOff, lcd::kClearDisplay};

constexpr int kMaxAddressDigits = 8;

double CommandDelay(std::uint8_t command) {
  // The mask drops bit 0, which return home ignores, so 0x02 and 0x03 both get the long wait.
  const bool slow = command == lcd::kClearDisplay || (command & kReturnHomeMask) == kReturnHome;
  return slow ? kClearDelaySeconds : kCommandDelaySeconds;
}

}  // namespace

// Reads hexadecimal digits up to the first other character, so the text must not have a "0x"
// prefix. "378" goes 3, 55, 888. Eight digits fill the 32 bits, and stopping there prevents an
// overflow. Text without a leading digit gives 0.
std::uint32_t ParsePortAddress(const QString& text) {
  std::uint32_t address = 0;
  int digits = 0;
  for (const QChar character : QStringView(text).trimmed()) {
    const int digit = QStringLiteral("0123456789abcdef").indexOf(character.toLower());
    if (digit < 0 || digits == kMaxAddressDigits) break;
    address = address * 16 + static_cast<std::uint32_t>(digit);
    ++digits;
  }
  return address;
}

LcdPanel::LcdPanel(platform::PortIo& port, const platform::Clock& clock,
                   const std::int64_t& perfFrequency)
    : port_(port), clock_(clock), perfFrequency_(perfFrequency) {}

bool LcdPanel::LcdInit(const QString& portText, bool lcdOptionOn) {
  if (!port_.Available()) return false;
  LcdInUse = lcdOptionOn;
  // The flag, the addresses and needsDelays_ must be set before the commands below, since
  // LcdCommand relies on them. The commands are sent even with the LCD option off.
  PortDriverLoaded = true;
  DataPort = ParsePortAddress(portText);
  StatusPort = DataPort + kStatusOffset;
  ControlPort = DataPort + kControlOffset;
  needsDelays_ = port_.NeedsTransferDelays(DataPort);
  for (const std::uint8_t command : kInitCommands) LcdCommand(command);
  return true;
}

void LcdPanel::BusyWait(double seconds) const {
  // The frequency check also prevents a division by zero.
  if (!needsDelays_ || perfFrequency_ <= 0) return;
  const double frequency = static_cast<double>(perfFrequency_);
  const std::int64_t start = clock_.PerfCounter();
  // Spins instead of sleeping, as the waits are far below a millisecond or just above it. At
  // 10000000 ticks a second, a character takes about 500 ticks.
  while (static_cast<double>(clock_.PerfCounter() - start) / frequency <= seconds) {
  }
}

void LcdPanel::LcdCommand(std::uint8_t command) {
  if (!PortDriverLoaded) return;
  port_.WritePort(DataPort, command);
  // The setup write brings the strobe down if the last transfer left it up. Without it the next
  // write would make no rising edge and the byte would not be taken.
  port_.WritePort(ControlPort, kControlCommandSetup);
  port_.WritePort(ControlPort, kControlCommandStrobe);
  // During a recording the LED is the main timer's blink.
  if (!(IsRecording && IsRecording())) LedOn();
  BusyWait(CommandDelay(command));
}

void LcdPanel::LcdWriteChar(std::uint8_t code) {
  if (!PortDriverLoaded) return;
  // Lowers the strobe and selects the character register before the code is put on the data port;
  // the last write then strobes it in.
  port_.WritePort(ControlPort, kControlCharacterSetup);
  port_.WritePort(DataPort, code);
  port_.WritePort(ControlPort, kControlCharacterStrobe);
  BusyWait(kCharacterDelaySeconds);
}

void LcdPanel::LcdPutChar(QChar character) {
  // The LCD option is tested here and in LcdText, while LcdWriteChar and LcdCommand send
  // regardless of it.
  if (LcdInUse) LcdWriteChar(Windows1252Byte(character));
}

void LcdPanel::LcdGotoXY(int line, int column) {
  if (line < 1 || line > kLines) return;
  LcdCommand(static_cast<std::uint8_t>(kLineAddressBeforeColumn1[line - 1] + column));
}

void LcdPanel::LcdText(int line, int column, const QString& text) {
  if (!LcdInUse) return;
  LcdGotoXY(line, column);
  for (const QChar character : text) LcdPutChar(character);
}

void LcdPanel::LedOn() {
  // Without a UseLed callback the LED counts as unused and the control port is left alone.
  if (PortDriverLoaded && UseLed && UseLed()) port_.WritePort(ControlPort, kControlLedOn);
}

void LcdPanel::LedOff() {
  if (PortDriverLoaded && UseLed && UseLed()) port_.WritePort(ControlPort, kControlLedOff);
}

std::uint8_t LcdPanel::ReadPanelButtons() {
  // The 0 stands for no driver; otherwise the status byte is returned as read, with no bits masked
  // or inverted.
  if (!PortDriverLoaded) return 0;
  return port_.ReadPort(StatusPort);
}

}  // namespace orvex
