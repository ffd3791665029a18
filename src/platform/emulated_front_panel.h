#pragma once

#include <QObject>
#include <array>
#include <cstdint>
#include <vector>

#include "platform/port_io.h"

namespace orvex::platform {

class Clock;

// The front panel in software: an HD44780 20x4 controller fed by the parallel port's register
// writes, the LED on the control register and five buttons on the status register. The program
// shows it in a window when no parallel port answers; tests read its state and, when they ask
// for it, its log of port writes.
//
// The registers sit at the offsets of the standard port within an aligned block of four
// addresses: data at +0, status at +1, control at +2.
class EmulatedFrontPanel final : public QObject, public PortIo {
  Q_OBJECT
 public:
  static constexpr int kColumns = 20;
  static constexpr int kRows = 4;
  static constexpr int kButtons = 5;
  static constexpr int kCustomCharacters = 8;
  static constexpr int kCharacterRows = 8;

  struct PortWrite {
    std::uint32_t address;
    std::uint8_t value;
    friend bool operator==(const PortWrite&, const PortWrite&) = default;
  };

  EmulatedFrontPanel();

  bool Available() const override { return available_; }
  void WritePort(std::uint32_t address, std::uint8_t value) override;
  std::uint8_t ReadPort(std::uint32_t address) override;
  bool NeedsTransferDelays(std::uint32_t address) const override;

  // A test can take port access away, as on a machine without the port library.
  void SetAvailable(bool available) { available_ = available; }
  // With a clock the model keeps the controller's execution times: a transfer that arrives
  // while the previous one still executes is counted as lost and ignored, as the real
  // controller would drop it. Without one (the default) the controller is never busy.
  void SimulateTiming(const Clock* clock);

  // The 20 character codes of a row, 0 to 3, as the display shows them.
  std::array<std::uint8_t, kColumns> Row(int row) const;
  // The eight pixel rows of custom character 0 to 7, five pixels each, bit 4 the left one.
  std::array<std::uint8_t, kCharacterRows> CustomCharacter(int code) const;
  bool DisplayOn() const { return displayOn_; }
  bool LedOn() const { return (control_ & kControlLed) != 0; }
  // Whether the program has written to the panel at all.
  bool Addressed() const { return addressed_; }
  int LostTransfers() const { return lostTransfers_; }
  // The port writes since the log was switched on or last cleared. Off by default: the running
  // program writes to the panel at every tick, for weeks.
  void KeepWriteLog(bool keep);
  const std::vector<PortWrite>& Writes() const { return writes_; }
  void ClearWrites() { writes_.clear(); }

  // Buttons 1 to 5. A press shorter than one poll is kept down until the status register has
  // been read twice (one poll), so a quick click is never missed.
  void PressButton(int button);
  void ReleaseButton(int button);
  bool ButtonDown(int button) const;
  std::uint8_t StatusRegister() const;

 signals:
  // The display, the LED or the buttons changed.
  void Changed();

 private:
  static constexpr std::uint8_t kControlStrobe = 0x01;
  static constexpr std::uint8_t kControlRegisterSelect = 0x04;
  static constexpr std::uint8_t kControlLed = 0x08;

  void ExecuteTransfer(bool characterRegister, std::uint8_t value);
  void ExecuteCommand(std::uint8_t command);
  void WriteCharacter(std::uint8_t code);
  void StepAddress();
  // Marks the controller busy for the given execution time; false when it still was.
  bool Accept(double executionSeconds);

  bool available_ = true;
  bool addressed_ = false;
  const Clock* timing_ = nullptr;
  std::int64_t busyUntil_ = 0;
  int lostTransfers_ = 0;
  bool keepWriteLog_ = false;
  std::vector<PortWrite> writes_;

  std::uint8_t data_ = 0;
  std::uint8_t control_ = 0;
  // 2-line mode: display addresses 0x00-0x27 and 0x40-0x67.
  std::array<std::uint8_t, 0x80> ddram_{};
  std::array<std::uint8_t, kCustomCharacters * kCharacterRows> cgram_{};
  std::uint8_t address_ = 0;
  bool addressesCgram_ = false;
  bool increment_ = true;
  bool displayOn_ = false;

  std::array<bool, kButtons> down_{};
  std::array<bool, kButtons> releasePending_{};
  std::array<int, kButtons> readsSincePress_{};
};

}  // namespace orvex::platform
