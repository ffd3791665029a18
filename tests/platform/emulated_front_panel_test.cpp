/*
 * Drives an emulated display of four rows by 20 columns, with an LED and five buttons, through the
 * registers of a parallel port. Commands and characters go out as a byte on the data port followed
 * by a strobe on the control port; buttons come back through the status port. The fixture sends
 * these transfers and reads rows back as text, so the cases can compare what is shown. Without a
 * simulated clock each transfer is taken at once; with one, a transfer that comes too early is
 * lost and counted.
 */
#include "platform/emulated_front_panel.h"

#include <gtest/gtest.h>

#include <QSignalSpy>

#include "platform/fake/fake_clock.h"
#include "support/panel_transfers.h"

namespace orvex::platform {
namespace {

constexpr std::uint32_t kData = 0x378;
constexpr std::uint32_t kStatus = 0x379;
constexpr std::uint32_t kControl = 0x37A;

class EmulatedFrontPanelTest : public ::testing::Test {
 protected:
  void Command(std::uint8_t command) { testing::SendCommand(panel, command); }
  void Character(std::uint8_t code) { testing::SendCharacter(panel, code); }
  void Text(const char* text) {
    // Stops at the terminating zero, so custom character 0 cannot be sent this way; use Character
    // for it.
    for (const char* c = text; *c != 0; ++c) Character(static_cast<std::uint8_t>(*c));
  }
  std::string Row(int row) const {
    std::string text;
    for (const std::uint8_t code : panel.Row(row)) text += static_cast<char>(code);
    return text;
  }

  EmulatedFrontPanel panel;
};

TEST_F(EmulatedFrontPanelTest, TheLineStartsAddressTheFourRows) {
  Command(0x38);
  Command(0x06);
  Command(0x0C);
  Command(0x01);
  EXPECT_TRUE(panel.DisplayOn());
  // Each command is 0x80 plus the address of a row's first cell: 0x00, 0x40, 0x14 and 0x54. Row 2
  // starts at 0x14, which is 20, directly behind the 20 cells of row 0.
  const struct {
    std::uint8_t command;
    const char* text;
    int row;
  } cases[] = {{0x80, "one", 0}, {0xC0, "two", 1}, {0x94, "three", 2}, {0xD4, "four", 3}};
  for (const auto& c : cases) {
    Command(c.command);
    Text(c.text);
  }
  EXPECT_EQ(Row(0), "one                 ");
  EXPECT_EQ(Row(1), "two                 ");
  EXPECT_EQ(Row(2), "three               ");
  EXPECT_EQ(Row(3), "four                ");
  Command(0x01);
  for (int row = 0; row < 4; ++row) EXPECT_EQ(Row(row), std::string(20, ' '));
}

TEST_F(EmulatedFrontPanelTest, TextRunsOnAsTheControllerCountsItsAddresses) {
  // Past the end of row 1 the controller goes on with row 3, past row 3 with row 2.
  Command(0x80);
  // The 20 A's take addresses 0 to 19 and fill row 0, the 20 B's take 20 to 39, which is row 2,
  // and the two C's go on at 0x40, the start of row 1.
  Text("AAAAAAAAAAAAAAAAAAAABBBBBBBBBBBBBBBBBBBBCC");
  EXPECT_EQ(Row(0), std::string(20, 'A'));
  EXPECT_EQ(Row(2), std::string(20, 'B'));
  EXPECT_EQ(Row(1).substr(0, 2), "CC");
}

TEST_F(EmulatedFrontPanelTest, CharacterGeneratorWritesDefineTheCustomCharacters) {
  // Each custom character takes eight bytes, so character 3 starts at 24 and the command is 0x58.
  // Only the low five bits of a row are kept: the last byte goes in as 0xFF and reads back as
  // 0x1F.
  Command(0x40 + 8 * 3);
  for (const std::uint8_t row : {0x1F, 0x0F, 0x07, 0x03, 0x01, 0x00, 0x00, 0xFF}) Character(row);
  EXPECT_EQ(panel.CustomCharacter(3),
            (std::array<std::uint8_t, 8>{0x1F, 0x0F, 0x07, 0x03, 0x01, 0x00, 0x00, 0x1F}));
  // A display address ends the generator's writes.
  Command(0x80);
  Character(3);
  EXPECT_EQ(panel.Row(0)[0], 3);
  EXPECT_EQ(panel.CustomCharacter(3)[0], 0x1F);
}

TEST_F(EmulatedFrontPanelTest, OnlyTheRisingStrobeTakesTheByte) {
  panel.WritePort(kData, 0x80);
  panel.WritePort(kControl, 0x0B);  // already high: no edge from 0
  panel.WritePort(kControl, 0x0B);
  Character('x');
  // No control write follows, so the second cell stays blank.
  panel.WritePort(kData, 'y');  // data alone does nothing
  EXPECT_EQ(Row(0)[0], 'x');
  EXPECT_EQ(Row(0)[1], ' ');
}

TEST_F(EmulatedFrontPanelTest, TheLedIsControlBitThree) {
  QSignalSpy changed(&panel, &EmulatedFrontPanel::Changed);
  panel.WritePort(kControl, 8);
  EXPECT_TRUE(panel.LedOn());
  panel.WritePort(kControl, 0);
  EXPECT_FALSE(panel.LedOn());
  // The strobe bytes 0x0A and 0x0B both have bit 3 set, so sending a command also lights the LED.
  Command(0x0C);
  EXPECT_TRUE(panel.LedOn());
  // A lower bound, for the LED going on, off and on again; other writes may add signals.
  EXPECT_GE(changed.count(), 3);
}

TEST_F(EmulatedFrontPanelTest, ButtonsPullTheirStatusLines) {
  EXPECT_EQ(panel.ReadPort(kStatus), 127);
  // Idle is 127. Buttons 1, 3, 4 and 5 clear the bits 64, 32, 16 and 8, while button 2 sets bit
  // 128, which gives 255.
  const std::uint8_t codes[] = {63, 255, 95, 111, 119};
  for (int button = 1; button <= 5; ++button) {
    panel.PressButton(button);
    EXPECT_EQ(panel.ReadPort(kStatus), codes[button - 1]) << button;
    // A press lasts for at least two reads, as the quick click below shows; this second read uses
    // them up, so the release is seen at once.
    panel.ReadPort(kStatus);
    panel.ReleaseButton(button);
    EXPECT_EQ(panel.ReadPort(kStatus), 127) << button;
  }
  panel.PressButton(1);
  panel.PressButton(4);
  // Held buttons combine: 127 - 64 - 16 = 47.
  EXPECT_EQ(panel.ReadPort(kStatus), 47);
}

TEST_F(EmulatedFrontPanelTest, AQuickClickStaysDownForOnePoll) {
  panel.PressButton(5);
  panel.ReleaseButton(5);
  EXPECT_TRUE(panel.ButtonDown(5));
  // One poll is two reads of the status port, so both have to see the button down although it was
  // released before the first.
  EXPECT_EQ(panel.ReadPort(kStatus), 119);
  EXPECT_EQ(panel.ReadPort(kStatus), 119);
  EXPECT_EQ(panel.ReadPort(kStatus), 127);
}

TEST_F(EmulatedFrontPanelTest, UntimedItIsNeverBusy) {
  EXPECT_FALSE(panel.NeedsTransferDelays(kData));
  Command(0x01);
  Command(0x80);
  Text("no wait");
  EXPECT_EQ(panel.LostTransfers(), 0);
  EXPECT_EQ(Row(0), "no wait             ");
}

TEST_F(EmulatedFrontPanelTest, TimedItDropsWhatArrivesWhileItExecutes) {
  FakeClock clock;  // 10 MHz
  panel.SimulateTiming(&clock);
  EXPECT_TRUE(panel.NeedsTransferDelays(kData));
  Command(0x01);
  // At 10 MHz a tick is 0.1 us, so 15,000 ticks are 1.5 ms, just short of the end of the clear.
  clock.AdvancePerfCounter(15'000);  // 1.5 ms: the clear needs 1.52
  Character('a');
  EXPECT_EQ(panel.LostTransfers(), 1);
  clock.AdvancePerfCounter(16'000);
  Character('b');
  clock.AdvancePerfCounter(300);  // 30 us: a character needs 41
  Character('c');
  EXPECT_EQ(panel.LostTransfers(), 2);
  // Lost characters do not move the cursor either: 'b' stands in the first cell although 'a' was
  // sent before it.
  EXPECT_EQ(Row(0), "b                   ");
}

TEST_F(EmulatedFrontPanelTest, WritesAreLoggedOnlyWhenAskedFor) {
  Command(0x01);
  EXPECT_TRUE(panel.Writes().empty());
  EXPECT_TRUE(panel.Addressed());

  panel.KeepWriteLog(true);
  Command(0x01);
  // One command is three writes: the byte, the strobe low, then the strobe high, whose rising edge
  // takes the byte.
  const std::vector<EmulatedFrontPanel::PortWrite> expected{
      {kData, 0x01}, {kControl, 0x0A}, {kControl, 0x0B}};
  EXPECT_EQ(panel.Writes(), expected);

  // Switching the log off also empties it.
  panel.KeepWriteLog(false);
  EXPECT_TRUE(panel.Writes().empty());
  Command(0x01);
  EXPECT_TRUE(panel.Writes().empty());
}

}  // namespace
}  // namespace orvex::platform
