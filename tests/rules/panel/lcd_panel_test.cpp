/*
 * Checks the display driver down to single port writes, using an emulated front panel that logs
 * them and keeps the resulting rows. A transfer puts a byte on the data port and strobes it
 * through the control port, whose bits also carry the LED and the choice between command and
 * character. Initialisation has to come first, since it sets the ports and the flags the other
 * calls depend on. The timing tests add a fake counter, so that the driver's busy waits can be
 * measured against the time the emulated controller needs.
 */
#include "rules/panel/lcd_panel.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/emulated_front_panel.h"
#include "platform/fake/fake_clock.h"

namespace orvex {
namespace {

using platform::EmulatedFrontPanel;
using Write = EmulatedFrontPanel::PortWrite;

constexpr std::uint32_t kData = 0x378;
constexpr std::uint32_t kControl = 0x37A;

// The two callbacks read the fixture's members when they are called, so a test can switch
// recording or the LED option between two transfers.
class LcdPanelTest : public ::testing::Test {
 protected:
  LcdPanelTest() {
    panel.KeepWriteLog(true);
    lcd.IsRecording = [this] { return recording; };
    lcd.UseLed = [this] { return useLed; };
  }

  // Clears the log after the start-up commands, so a test counts only its own writes. A test that
  // wants to see those commands has to call LcdInit itself.
  void Init(bool lcdOn = true, const QString& port = QStringLiteral("378")) {
    ASSERT_TRUE(lcd.LcdInit(port, lcdOn));
    panel.ClearWrites();
  }

  QString RowText(int row) const {
    QString text;
    for (const std::uint8_t code : panel.Row(row)) text += QChar(code);
    return text;
  }

  platform::FakeClock clock;
  // The driver is built before a test sets this value; the timing tests then give it in counts per
  // second.
  std::int64_t frequency = 0;
  EmulatedFrontPanel panel;
  LcdPanel lcd{panel, clock, frequency};
  bool recording = false;
  bool useLed = true;
};

TEST(ParsePortAddress, ReadsHexDigitsWithoutPrefix) {
  // Reading skips a leading blank and stops at the first character that is not a hex digit: "37Z"
  // gives 0x37, while "&H378" stops at once and gives 0.
  const struct {
    const char* text;
    std::uint32_t address;
  } cases[] = {{"378", 0x378}, {"278", 0x278}, {" 3bc", 0x3BC}, {"37Z", 0x37},
               {"", 0},        {"xyz", 0},     {"&H378", 0}};
  for (const auto& c : cases) {
    EXPECT_EQ(ParsePortAddress(QString::fromLatin1(c.text)), c.address) << c.text;
  }
}

TEST_F(LcdPanelTest, PortText278GivesItsThreeRegisters) {
  Init(true, QStringLiteral("278"));
  EXPECT_EQ(lcd.DataPort, 0x278u);
  EXPECT_EQ(lcd.StatusPort, 0x279u);
  EXPECT_EQ(lcd.ControlPort, 0x27Au);
}

TEST_F(LcdPanelTest, InitSendsTheFourCommandsAlsoWithTheLcdOptionOff) {
  ASSERT_TRUE(lcd.LcdInit(QStringLiteral("378"), false));
  EXPECT_TRUE(lcd.PortDriverLoaded);
  EXPECT_FALSE(lcd.LcdInUse);
  // Each command is four writes: the byte, control 0x0A, control 0x0B as the strobe, and 8 to
  // leave the LED on. The last command, 0x01, clears the display.
  const std::vector<Write> expected{
      {kData, 0x38}, {kControl, 0x0A}, {kControl, 0x0B}, {kControl, 8},
      {kData, 0x06}, {kControl, 0x0A}, {kControl, 0x0B}, {kControl, 8},
      {kData, 0x0C}, {kControl, 0x0A}, {kControl, 0x0B}, {kControl, 8},
      {kData, 0x01}, {kControl, 0x0A}, {kControl, 0x0B}, {kControl, 8}};
  EXPECT_EQ(panel.Writes(), expected);
  EXPECT_TRUE(panel.DisplayOn());

  // Commands still reach the display, text does not.
  panel.ClearWrites();
  lcd.LcdText(1, 1, QStringLiteral("Hello"));
  EXPECT_TRUE(panel.Writes().empty());
  lcd.LcdCommand(0x01);
  EXPECT_EQ(panel.Writes().size(), 4u);
}

TEST_F(LcdPanelTest, WithoutThePortNothingIsWrittenAndButtonsReadZero) {
  panel.SetAvailable(false);
  EXPECT_FALSE(lcd.LcdInit(QStringLiteral("378"), true));
  EXPECT_FALSE(lcd.PortDriverLoaded);
  EXPECT_FALSE(lcd.LcdInUse);
  lcd.LcdCommand(0x01);
  lcd.LcdWriteChar('A');
  lcd.LedOn();
  lcd.LcdGotoXY(1, 1);
  EXPECT_TRUE(panel.Writes().empty());
  // This 0 is not the idle code, which is 127.
  EXPECT_EQ(lcd.ReadPanelButtons(), 0);
}

TEST_F(LcdPanelTest, GotoXYSendsTheLineStartPlusTheColumn) {
  Init();
  // With the LED option off the fourth write is missing, so a command is exactly three writes.
  useLed = false;
  const struct {
    int line;
    int column;
    std::uint8_t command;
  } cases[] = {{1, 1, 0x80}, {2, 1, 0xC0}, {3, 1, 0x94}, {4, 1, 0xD4}, {4, 20, 0xE7}};
  for (const auto& c : cases) {
    panel.ClearWrites();
    lcd.LcdGotoXY(c.line, c.column);
    ASSERT_EQ(panel.Writes().size(), 3u) << c.line;
    EXPECT_EQ(panel.Writes()[0], (Write{kData, c.command})) << c.line << "," << c.column;
  }
  // Lines outside 1 to 4 send nothing, so the cursor stays where it was.
  for (const int line : {0, 5}) {
    panel.ClearWrites();
    lcd.LcdGotoXY(line, 1);
    EXPECT_TRUE(panel.Writes().empty()) << line;
  }
}

TEST_F(LcdPanelTest, ACharacterIsSelectDataStrobe) {
  Init();
  lcd.LcdWriteChar('A');
  // A character sets the control lines before its data, the reverse of a command. The added bit 4
  // (0x0E instead of 0x0A) marks it as a character, and no LED write follows.
  const std::vector<Write> expected{{kControl, 0x0E}, {kData, 'A'}, {kControl, 0x0F}};
  EXPECT_EQ(panel.Writes(), expected);
}

TEST_F(LcdPanelTest, LedFollowsItsOptionAndTransfersLeaveItOn) {
  Init();
  useLed = false;
  lcd.LedOn();
  lcd.LedOff();
  EXPECT_TRUE(panel.Writes().empty());
  lcd.LcdCommand(0x0C);
  // 0x0A and 0x0B both contain the LED bit 8, so a transfer lights the LED even with its option
  // off.
  EXPECT_EQ(panel.Writes().back(), (Write{kControl, 0x0B}));
  EXPECT_TRUE(panel.LedOn());

  useLed = true;
  lcd.LedOff();
  EXPECT_EQ(panel.Writes().back(), (Write{kControl, 0}));
  EXPECT_FALSE(panel.LedOn());
  lcd.LedOn();
  EXPECT_EQ(panel.Writes().back(), (Write{kControl, 8}));
}

TEST_F(LcdPanelTest, DuringARecordingACommandLeavesTheLedToTheBlink) {
  Init();
  recording = true;
  lcd.LcdCommand(0x0C);
  // The closing LED write is left out while recording. The next command, with recording off, adds
  // four writes and brings the total to 7.
  EXPECT_EQ(panel.Writes().size(), 3u);
  recording = false;
  lcd.LcdCommand(0x0C);
  EXPECT_EQ(panel.Writes().size(), 7u);
  EXPECT_EQ(panel.Writes().back(), (Write{kControl, 8}));
}

TEST_F(LcdPanelTest, TextGoesToItsLineInWindows1252) {
  Init();
  lcd.LcdText(3, 1, QString::fromUtf8("Größe 5€ ☺") + QChar(6));
  EXPECT_EQ(panel.Row(2)[0], 'G');
  EXPECT_EQ(panel.Row(2)[2], 0xF6);
  EXPECT_EQ(panel.Row(2)[3], 0xDF);
  EXPECT_EQ(panel.Row(2)[7], 0x80);
  EXPECT_EQ(panel.Row(2)[9], '?');
  EXPECT_EQ(panel.Row(2)[10], 6);
}

TEST_F(LcdPanelTest, FourFullLinesLandOnTheirRows) {
  Init();
  const QString lines[] = {
      QStringLiteral("Line one is here...."), QStringLiteral("Second line 2222222"),
      QStringLiteral("3333333333333333333!"), QStringLiteral("the fourth and last.")};
  for (int line = 1; line <= 4; ++line) lcd.LcdText(line, 1, lines[line - 1]);
  // The second line has only 19 characters; its last cell is still blank from the clear during
  // initialisation.
  for (int row = 0; row < 4; ++row) EXPECT_EQ(RowText(row), lines[row].leftJustified(20)) << row;
}

// With the controller's real execution times, every transfer arrives after the previous one
// has finished, the clear included.
TEST_F(LcdPanelTest, TheDelaysOutlastTheControllerAlsoAfterAClear) {
  // At 10,000,000 counts per second one count is 0.1 us, so a step of 10 counts is 1 us.
  frequency = 10'000'000;
  clock.SetPerfStepPerRead(10);  // 1 us per reading
  // Switched on before Init, so the start-up commands are checked for lost transfers too.
  panel.SimulateTiming(&clock);
  Init();
  lcd.LcdCommand(0x01);
  lcd.LcdText(1, 1, QStringLiteral("after the clear"));
  lcd.LcdCommand(0x02);
  lcd.LcdWriteChar('X');
  EXPECT_EQ(panel.LostTransfers(), 0);
  // Command 0x02 goes back to the first cell without erasing, so X replaces just the first letter.
  EXPECT_EQ(RowText(0), QStringLiteral("Xfter the clear").leftJustified(20));
}

// Shows that the model does notice a transfer that comes too early; without this, a count of zero
// lost transfers would prove nothing.
TEST_F(LcdPanelTest, TheModelLosesATransferRightAfterAClearWithoutTheWait) {
  panel.SimulateTiming(&clock);
  clock.SetPerfStepPerRead(10);
  // Straight port writes, 0.8 ms apart: the clear needs 1.52 ms.
  const auto command = [this](std::uint8_t byte) {
    panel.WritePort(kData, byte);
    panel.WritePort(kControl, 0x0A);
    panel.WritePort(kControl, 0x0B);
  };
  command(0x01);
  clock.AdvancePerfCounter(8000);
  command(0x80);
  EXPECT_EQ(panel.LostTransfers(), 1);
}

TEST_F(LcdPanelTest, BusyWaitsLastAtLeastTheirDelay) {
  frequency = 10'000'000;
  clock.SetPerfStepPerRead(1);
  panel.SimulateTiming(&clock);
  Init();
  const auto elapsed = [this](auto transfer) {
    const std::int64_t start = clock.PerfCounter();
    transfer();
    return clock.PerfCounter() - start;
  };
  // In counts of 0.1 us: more than 0.8 ms for an ordinary command, 1.6 ms for the clear, which
  // needs 1.52 ms, and 50 us for a character. The upper bound of 520 keeps characters from waiting
  // as long as commands.
  EXPECT_GT(elapsed([this] { lcd.LcdCommand(0x0C); }), 8000);
  EXPECT_GT(elapsed([this] { lcd.LcdCommand(0x01); }), 16000);
  EXPECT_GT(elapsed([this] { lcd.LcdWriteChar('A'); }), 500);
  EXPECT_LT(elapsed([this] { lcd.LcdWriteChar('A'); }), 520);
}

TEST_F(LcdPanelTest, ButtonsAreTheStatusRegister) {
  Init();
  EXPECT_EQ(lcd.ReadPanelButtons(), 127);
  panel.PressButton(4);
  // Button 4 takes 16 away from the idle value 127.
  EXPECT_EQ(lcd.ReadPanelButtons(), 111);
}

}  // namespace
}  // namespace orvex
