/*
 * Models the panel's controller behind the port registers. A byte written to the data register
 * waits in data_ until the control register's strobe bit rises; the transfer then passes Accept
 * and runs as a command or a character, which work on two memories through one shared address.
 * Buttons travel the other way: PressButton and ReleaseButton set the flags from which
 * StatusRegister builds its byte, and ReadPort counts the reads that let a short press end.
 */
#include "platform/emulated_front_panel.h"

#include "platform/clock.h"

namespace orvex::platform {

namespace {

// Register offsets of the standard parallel port.
constexpr std::uint32_t kDataOffset = 0;
constexpr std::uint32_t kStatusOffset = 1;
constexpr std::uint32_t kControlOffset = 2;
constexpr std::uint32_t kRegisterBlockMask = 0x3;

// HD44780 instructions, by their highest set bit.
constexpr std::uint8_t kClearDisplay = 0x01;
constexpr std::uint8_t kReturnHome = 0x02;
constexpr std::uint8_t kEntryModeSet = 0x04;
constexpr std::uint8_t kEntryIncrement = 0x02;
constexpr std::uint8_t kDisplayControl = 0x08;
constexpr std::uint8_t kDisplayOnBit = 0x04;
constexpr std::uint8_t kCursorShift = 0x10;
constexpr std::uint8_t kShiftDisplay = 0x08;
constexpr std::uint8_t kShiftRight = 0x04;
constexpr std::uint8_t kFunctionSet = 0x20;
constexpr std::uint8_t kSetCgramAddress = 0x40;
constexpr std::uint8_t kSetDdramAddress = 0x80;
constexpr std::uint8_t kCgramAddressMask = 0x3F;
constexpr std::uint8_t kDdramAddressMask = 0x7F;
constexpr std::uint8_t kBlank = 0x20;
constexpr std::uint8_t kPixelMask = 0x1F;

// The display addresses of the first column of rows 1 to 4 of a 20x4 module.
constexpr std::array<std::uint8_t, EmulatedFrontPanel::kRows> kRowStarts{0x00, 0x40, 0x14, 0x54};
// In 2-line mode the second line's addresses follow the first's after a gap.
constexpr std::uint8_t kFirstLineEnd = 0x27;
constexpr std::uint8_t kSecondLineStart = 0x40;
constexpr std::uint8_t kSecondLineEnd = 0x67;

// Execution times at the controller's nominal 270 kHz.
constexpr double kClearSeconds = 1.52e-3;
constexpr double kInstructionSeconds = 37e-6;
constexpr double kDataWriteSeconds = 37e-6 + 4e-6;

// The status register: bits 0 to 2 read high, bits 3 to 6 idle high, bit 7 idle low.
constexpr std::uint8_t kStatusIdle = 0x7F;
struct ButtonLine {
  std::uint8_t bit;
  bool activeHigh;
};
constexpr std::array<ButtonLine, EmulatedFrontPanel::kButtons> kButtonLines{{
    {0x40, false},  // button 1: pin 10
    {0x80, true},   // button 2: pin 11, inverted by the port
    {0x20, false},  // button 3: pin 12
    {0x10, false},  // button 4: pin 13
    {0x08, false},  // button 5: pin 15
}};
// One poll reads the status register twice.
constexpr int kReadsPerPoll = 2;

bool ValidButton(int button) { return button >= 1 && button <= EmulatedFrontPanel::kButtons; }

}  // namespace

// Display memory starts as spaces, not zeros, since code 0 would show custom character 0.
EmulatedFrontPanel::EmulatedFrontPanel() { ddram_.fill(kBlank); }

// The clock is borrowed and must outlive its use here. busyUntil_ is reset because a count from
// another clock would mean nothing.
void EmulatedFrontPanel::SimulateTiming(const Clock* clock) {
  timing_ = clock;
  busyUntil_ = 0;
}

bool EmulatedFrontPanel::NeedsTransferDelays(std::uint32_t) const { return timing_ != nullptr; }

void EmulatedFrontPanel::KeepWriteLog(bool keep) {
  keepWriteLog_ = keep;
  if (!keep) {
    writes_.clear();
    writes_.shrink_to_fit();
  }
}

void EmulatedFrontPanel::WritePort(std::uint32_t address, std::uint8_t value) {
  if (keepWriteLog_) writes_.push_back({address, value});
  addressed_ = true;
  switch (address & kRegisterBlockMask) {
    case kDataOffset:
      data_ = value;
      break;
    case kControlOffset: {
      // The old value shows which bits rise: a strobe that stays high across writes transfers only
      // once.
      const std::uint8_t before = control_;
      control_ = value;
      // The controller takes the data byte on the rising edge of the enable line.
      if ((before & kControlStrobe) == 0 && (value & kControlStrobe) != 0) {
        ExecuteTransfer((value & kControlRegisterSelect) != 0, data_);
      }
      // Only the LED bit is compared, or each strobe pulse would signal a change of its own.
      if ((before & kControlLed) != (value & kControlLed)) emit Changed();
      break;
    }
    default:
      break;
  }
}

std::uint8_t EmulatedFrontPanel::ReadPort(std::uint32_t address) {
  switch (address & kRegisterBlockMask) {
    case kDataOffset:
      return data_;
    case kControlOffset:
      return control_;
    case kStatusOffset:
      break;
    default:
      return 0xFF;
  }
  // The byte is taken before the counting, so the read that ends a press still shows the button
  // down. After a click released before any read, the first two reads report it and the third does
  // not.
  const std::uint8_t status = StatusRegister();
  bool released = false;
  for (int index = 0; index < kButtons; ++index) {
    if (!down_[index]) continue;
    ++readsSincePress_[index];
    if (releasePending_[index] && readsSincePress_[index] >= kReadsPerPoll) {
      down_[index] = false;
      releasePending_[index] = false;
      released = true;
    }
  }
  if (released) emit Changed();
  return status;
}

// Times are kept in counts of the clock's counter: at 10,000,000 per second an instruction holds
// the controller for about 370. A lost transfer leaves busyUntil_ alone, so it does not prolong
// the wait.
bool EmulatedFrontPanel::Accept(double executionSeconds) {
  if (timing_ == nullptr) return true;
  const std::optional<std::int64_t> frequency = timing_->PerfFrequency();
  if (!frequency || *frequency <= 0) return true;
  const std::int64_t now = timing_->PerfCounter();
  if (now < busyUntil_) {
    ++lostTransfers_;
    return false;
  }
  busyUntil_ = now + static_cast<std::int64_t>(executionSeconds * static_cast<double>(*frequency));
  return true;
}

void EmulatedFrontPanel::ExecuteTransfer(bool characterRegister, std::uint8_t value) {
  if (characterRegister) {
    if (!Accept(kDataWriteSeconds)) return;
    WriteCharacter(value);
  } else {
    // Return home ignores its lowest bit, so 0x02 and 0x03 both take the long time.
    const bool slow = value == kClearDisplay || (value & ~0x01) == kReturnHome;
    if (!Accept(slow ? kClearSeconds : kInstructionSeconds)) return;
    ExecuteCommand(value);
  }
  emit Changed();
}

// The highest set bit picks the instruction, so the tests must run from high to low: 0xC0 also has
// the 0x40 bit, but sets display address 0x40, the start of row 2.
void EmulatedFrontPanel::ExecuteCommand(std::uint8_t command) {
  if ((command & kSetDdramAddress) != 0) {
    address_ = command & kDdramAddressMask;
    addressesCgram_ = false;
  } else if ((command & kSetCgramAddress) != 0) {
    address_ = command & kCgramAddressMask;
    addressesCgram_ = true;
  } else if ((command & kFunctionSet) != 0) {
    // Interface width, lines and font: the model is wired as 8 bits, 2 lines, 5x8 dots.
  } else if ((command & kCursorShift) != 0) {
    // Only the cursor moves here; a display shift is not used by the program.
    if ((command & kShiftDisplay) == 0) {
      const bool right = (command & kShiftRight) != 0;
      // StepAddress is borrowed for its line wrapping, so the direction is swapped for one step
      // and the entry mode put back.
      const bool savedIncrement = increment_;
      increment_ = right;
      StepAddress();
      increment_ = savedIncrement;
    }
  } else if ((command & kDisplayControl) != 0) {
    displayOn_ = (command & kDisplayOnBit) != 0;
  } else if ((command & kEntryModeSet) != 0) {
    increment_ = (command & kEntryIncrement) != 0;
  } else if ((command & kReturnHome) != 0) {
    address_ = 0;
    addressesCgram_ = false;
  } else if (command == kClearDisplay) {
    ddram_.fill(kBlank);
    address_ = 0;
    addressesCgram_ = false;
    // Unlike return home, clearing also resets the entry mode to increment.
    increment_ = true;
  }
}

void EmulatedFrontPanel::WriteCharacter(std::uint8_t code) {
  if (addressesCgram_) {
    cgram_[address_ & kCgramAddressMask] = code & kPixelMask;
  } else {
    ddram_[address_ & kDdramAddressMask] = code;
  }
  StepAddress();
}

// Character memory wraps within 64 bytes. Display memory jumps the gap from 0x27 to 0x40 and goes
// from 0x67 to 0. Row 1 ends at 0x13, so text running on from it appears in row 3, not row 2.
void EmulatedFrontPanel::StepAddress() {
  if (addressesCgram_) {
    address_ = (address_ + (increment_ ? 1 : -1)) & kCgramAddressMask;
    return;
  }
  if (increment_) {
    if (address_ == kFirstLineEnd) {
      address_ = kSecondLineStart;
    } else if (address_ >= kSecondLineEnd) {
      address_ = 0;
    } else {
      ++address_;
    }
  } else {
    if (address_ == 0) {
      address_ = kSecondLineEnd;
    } else if (address_ == kSecondLineStart) {
      address_ = kFirstLineEnd;
    } else {
      --address_;
    }
  }
}

// A row out of range gives zeros, not spaces. Row 3 ends at 0x54 + 19 = 0x67, the last address of
// the second line.
std::array<std::uint8_t, EmulatedFrontPanel::kColumns> EmulatedFrontPanel::Row(int row) const {
  std::array<std::uint8_t, kColumns> codes{};
  if (row < 0 || row >= kRows) return codes;
  for (int column = 0; column < kColumns; ++column)
    codes[column] = ddram_[kRowStarts[row] + column];
  return codes;
}

std::array<std::uint8_t, EmulatedFrontPanel::kCharacterRows> EmulatedFrontPanel::CustomCharacter(
    int code) const {
  std::array<std::uint8_t, kCharacterRows> rows{};
  if (code < 0 || code >= kCustomCharacters) return rows;
  for (int row = 0; row < kCharacterRows; ++row) rows[row] = cgram_[code * kCharacterRows + row];
  return rows;
}

// A new press cancels a release still pending and counts its reads from zero, so it gets a full
// poll of its own.
void EmulatedFrontPanel::PressButton(int button) {
  if (!ValidButton(button)) return;
  down_[button - 1] = true;
  releasePending_[button - 1] = false;
  readsSincePress_[button - 1] = 0;
  emit Changed();
}

// Before two status reads the release is only noted, and ReadPort finishes it; without polls the
// button stays down.
void EmulatedFrontPanel::ReleaseButton(int button) {
  if (!ValidButton(button) || !down_[button - 1]) return;
  if (readsSincePress_[button - 1] < kReadsPerPoll) {
    releasePending_[button - 1] = true;
    return;
  }
  down_[button - 1] = false;
  emit Changed();
}

bool EmulatedFrontPanel::ButtonDown(int button) const {
  return ValidButton(button) && down_[button - 1];
}

// Works out the byte without counting a read, so looking here does not end a press. Button 1 alone
// gives 0x3F, button 2 alone 0xFF, both 0xBF.
std::uint8_t EmulatedFrontPanel::StatusRegister() const {
  std::uint8_t status = kStatusIdle;
  for (int index = 0; index < kButtons; ++index) {
    if (!down_[index]) continue;
    if (kButtonLines[index].activeHigh) {
      status |= kButtonLines[index].bit;
    } else {
      status &= ~kButtonLines[index].bit;
    }
  }
  return status;
}

}  // namespace orvex::platform
