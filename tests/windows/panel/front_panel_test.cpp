/*
 * Plays the front panel against an emulated LCD and its buttons, with the two timers called by
 * hand: tmrMain_Timer refreshes the display and Poll runs tmr100_Timer, which reads the buttons.
 * Results are read from the emulated rows, program->panel, the on-screen labels and the log of
 * port writes, which a test clears first when it counts what one step sends. Settings and emulator
 * conditions that matter to start-up have to be in place before Start, because it already
 * initialises the panel.
 */
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "panel_window_fixture.h"
#include "widgets/emulated_panel_view.h"

namespace orvex::testing {
namespace {

using platform::FakeProgram;

class FrontPanelTest : public PanelWindowFixture {};

// Ends in a line break so that a test can append further ini lines directly.
const QByteArray kLcdOn = "UseLCD=1\r\nUseLED=1\r\n";

TEST_F(FrontPanelTest, AfterStartUpTheDisplayHoldsTheStatusLines) {
  Start(kLcdOn);
  main->tmrMain_Timer();
  const std::array<QString, 4> expected{
      QStringLiteral("19:00:00 | News     "), QStringLiteral("                    "),
      QStringLiteral("00:00:00 |  I D L E "), QStringLiteral("Next:               ")};
  EXPECT_EQ(Rows(), expected);
  EXPECT_EQ(program->panel.LcdLines, expected);
  EXPECT_TRUE(fakes.panel.DisplayOn());
  const QString caption = QStringList(expected.begin(), expected.end()).join(QLatin1Char('\n'));
  EXPECT_EQ(main->frontPanel->lblLCD->text(), caption);
  EXPECT_EQ(forms.ext()->lblLCD2->text(), caption);
  EXPECT_EQ(main->frontPanel->lblLCD->font().pointSize(), 9);
}

TEST_F(FrontPanelTest, TheIdleClockSendsItsCharactersAndTheGlyphRowsOfTheTime) {
  Start(kLcdOn + "IdleClock=1\r\n");
  // Second 8 is even, so the colon shows in this refresh; the step to second 9 below takes it
  // away.
  fakes.clock.Set(QDateTime(QDate(2005, 12, 24), QTime(20, 15, 8)));
  main->tmrMain_Timer();
  const auto& characters = BigClockCharacters();
  for (int code = 0; code < 8; ++code) {
    EXPECT_EQ(fakes.panel.CustomCharacter(code), characters[code]) << code;
  }
  const LcdScreen rows = BigClockRows(BuildBigDigitGlyphs(), QTime(20, 15, 8));
  EXPECT_EQ(Rows(), rows);
  // Code 0 is the first custom character, not an empty cell; a blank would be 0x20.
  EXPECT_EQ(fakes.panel.Row(0)[0], 0x00);  // the 2's upper left corner
  EXPECT_EQ(main->frontPanel->lblLCD->text(), QStringLiteral("20:15"));
  EXPECT_EQ(forms.ext()->lblLCD2->text(), QStringLiteral("20:15"));
  EXPECT_EQ(main->frontPanel->lblLCD->font().pointSize(), 36);

  // The characters are sent again on every refresh; the colon blinks off at odd seconds.
  fakes.panel.ClearWrites();
  fakes.clock.AdvanceSeconds(1);
  main->tmrMain_Timer();
  int characterGeneratorCommands = 0;
  for (const auto& write : fakes.panel.Writes()) {
    // The mask looks at the top two bits only: values from 0x40 to 0x7F match, while 0x80 and
    // above do not.
    if (write.address == 0x378 && (write.value & 0xC0) == 0x40) ++characterGeneratorCommands;
  }
  EXPECT_EQ(characterGeneratorCommands, 8);
  EXPECT_EQ(main->frontPanel->lblLCD->text(), QStringLiteral("20 15"));
  EXPECT_EQ(Row(0).mid(8, 4), QStringLiteral("    "));
}

TEST_F(FrontPanelTest, ARecordingShowsTheStatusScreenInsteadOfTheClock) {
  Start(kLcdOn + "IdleClock=1\r\n");
  program->recording.recorder.Recording = true;
  program->recording.recorder.Limited = true;
  program->recording.recorder.RecStart = QTime(19, 0, 0);
  program->recording.recorder.RecEnd = QDateTime(QDate(2005, 12, 24), QTime(20, 0, 0));
  program->recording.RemainingSeconds = 3600;
  main->tmrMain_Timer();
  EXPECT_EQ(Row(1), QStringLiteral("19:00:00 - 20:00:00 "));
  EXPECT_EQ(Row(2), QStringLiteral("01:00:00 |          "));
  // The clock stands still between the two refreshes, so RECORDING flashes by the count of
  // refreshes, not by the seconds.
  main->tmrMain_Timer();
  EXPECT_EQ(Row(2), QStringLiteral("01:00:00 | RECORDING"));
  program->recording.recorder = {};
}

TEST_F(FrontPanelTest, TheShutdownCountdownShowsOnLineThree) {
  Start(kLcdOn + "IdleClock=1\r\n");
  // The countdown also takes the display from the idle clock, and its words flash from one refresh
  // to the next while the seconds stay.
  program->power.ShutdownCountdownActive = true;
  program->power.ShutdownSecondsLeft = 30;
  main->tmrMain_Timer();
  EXPECT_EQ(Row(2), QStringLiteral("          in 30 sec."));
  main->tmrMain_Timer();
  EXPECT_EQ(Row(2), QStringLiteral("SHUT DOWN in 30 sec."));
}

TEST_F(FrontPanelTest, NoTransferArrivesWhileTheControllerIsBusy) {
  // Comes before Start so that the waits during the panel's initialisation are timed as well.
  TimeTheController();
  Start(kLcdOn + "Next4OnExit=1\r\n");
  main->tmrMain_Timer();
  settings->chkIdleClock->setChecked(true);
  main->tmrMain_Timer();
  settings->chkIdleClock->setChecked(false);
  main->tmrMain_Timer();
  ASSERT_TRUE(CloseMain());
  // Read once at the end, so it covers start-up, the status screen, the change to the clock and
  // back, and the exit screen.
  EXPECT_EQ(fakes.panel.LostTransfers(), 0);
  // The exit screen: the next four recordings, of which there are none.
  for (int row = 0; row < 4; ++row) EXPECT_EQ(Row(row), QString(20, QLatin1Char(' '))) << row;
  EXPECT_FALSE(fakes.panel.LedOn());
}

TEST_F(FrontPanelTest, TheExitScreenStaysOnTheDisplay) {
  Start(kLcdOn + "NextOnExit=1\r\n");
  main->tmrMain_Timer();
  ASSERT_TRUE(CloseMain());
  // Read after closing, so the exit text must be the last thing sent, with no clearing behind it.
  EXPECT_EQ(Row(0), QStringLiteral("Next Program:       "));
}

TEST_F(FrontPanelTest, SwitchingTheLcdOffClearsItTwiceAndFreesThePortField) {
  TimeTheController();
  Start(kLcdOn);
  main->tmrMain_Timer();
  EXPECT_FALSE(settings->edPort->isEnabled());
  fakes.panel.ClearWrites();
  settings->chkLCD->click();
  int clears = 0;
  for (const auto& write : fakes.panel.Writes())
    clears += write.address == 0x378 && write.value == 0x01;
  EXPECT_EQ(clears, 2);
  EXPECT_EQ(fakes.panel.LostTransfers(), 0);
  EXPECT_FALSE(program->panel.lcd.LcdInUse);
  EXPECT_EQ(Row(0), QString(20, QLatin1Char(' ')));
  EXPECT_TRUE(main->frontPanel->lblLCD->text().isEmpty());
  EXPECT_TRUE(settings->edPort->isEnabled());

  // Off, the refresh still shows the copies but writes no text.
  fakes.panel.ClearWrites();
  main->tmrMain_Timer();
  EXPECT_TRUE(fakes.panel.Writes().empty());
  EXPECT_FALSE(main->frontPanel->lblLCD->text().isEmpty());
}

TEST_F(FrontPanelTest, TheEmulatedPanelsWindowShowsWhileTheLcdIsOn) {
  Start(kLcdOn);
  ASSERT_NE(windows.panelView->get(), nullptr);
  EXPECT_TRUE(windows.panelView->get()->isVisible());
  EXPECT_EQ(windows.panelView->get()->windowTitle(), QStringLiteral("Front panel (emulated)"));
  settings->chkLCD->click();
  // The view is hidden, not destroyed: get() must still give a window after the switch.
  EXPECT_FALSE(windows.panelView->get()->isVisible());
  settings->chkLCD->click();
  EXPECT_TRUE(windows.panelView->get()->isVisible());
}

TEST_F(FrontPanelTest, WithoutPortAccessTheLcdBoxesAreOffAndTheOptionIsRefused) {
  fakes.panel.SetAvailable(false);
  Start(kLcdOn);
  EXPECT_EQ(fakes.dialogs.MessageTexts(), QStringList{QStringLiteral("LCD driver not available.")});
  for (QWidget* control :
       std::initializer_list<QWidget*>{settings->chkLCD, settings->chkLED, settings->chkNextOnExit,
                                       settings->chkNext4OnExit, settings->edPort}) {
    EXPECT_FALSE(control->isEnabled()) << control->objectName().toStdString();
  }
  EXPECT_EQ(settings->lblLcdDriverInfo->text(), QStringLiteral("Driver not found"));
  // The settings dialog isn't shown here, so isVisible() would be false; isVisibleTo asks only
  // whether the label would appear with it.
  EXPECT_TRUE(settings->lblLcdDriverInfo->isVisibleTo(settings));
  EXPECT_FALSE(program->panel.lcd.PortDriverLoaded);
  main->tmrMain_Timer();
  EXPECT_TRUE(fakes.panel.Writes().empty());
  // Buttons read as 0: the label empties, nothing else happens.
  main->frontPanel->lblButton->setText(QStringLiteral("4"));
  Poll();
  EXPECT_TRUE(main->frontPanel->lblButton->text().isEmpty());
  EXPECT_FALSE(program->panel.PanelStartRequest);
}

TEST_F(FrontPanelTest, AHeldButtonActsOnce) {
  Start(kLcdOn);
  main->whatToRecord->cbChannel->setCurrentIndex(2);
  fakes.panel.PressButton(4);
  // Ten polls of a held button move the channel one step, from 2 to 1: only the change from up to
  // down counts.
  Poll(10);
  EXPECT_EQ(main->whatToRecord->cbChannel->currentIndex(), 1);
  EXPECT_EQ(main->frontPanel->lblButton->text(), QStringLiteral("4"));
  fakes.panel.ReleaseButton(4);
  // The poll must see the button up, or the next press would read as the same hold.
  Poll();
  fakes.panel.PressButton(4);
  Poll(3);
  EXPECT_EQ(main->whatToRecord->cbChannel->currentIndex(), 0);
  fakes.panel.ReleaseButton(4);
  Poll();
  fakes.panel.PressButton(4);
  Poll();
  // Already at the first channel, so another step back neither wraps nor clears the choice.
  EXPECT_EQ(main->whatToRecord->cbChannel->currentIndex(), 0);
}

TEST_F(FrontPanelTest, AQuickClickOnTheEmulatedPanelIsSeenByThePoll) {
  Start(kLcdOn);
  main->whatToRecord->cbChannel->setCurrentIndex(0);
  // Press and release are both over before the poll runs, so the emulator has to hold the press
  // until it is read.
  QTest::mouseClick(windows.panelView->get()->Button(5), Qt::LeftButton);
  Poll();
  EXPECT_EQ(main->whatToRecord->cbChannel->currentIndex(), 1);
  Poll();
  EXPECT_FALSE(fakes.panel.ButtonDown(5));
}

TEST_F(FrontPanelTest, NextChannelOnTheLastShowsTheButtonAndChangesNothing) {
  Start(kLcdOn);
  main->whatToRecord->cbChannel->setCurrentIndex(main->whatToRecord->cbChannel->count() - 1);
  const int last = main->whatToRecord->cbChannel->currentIndex();
  fakes.panel.PressButton(5);
  Poll();
  EXPECT_EQ(main->whatToRecord->cbChannel->currentIndex(), last);
  EXPECT_EQ(main->frontPanel->lblButton->text(), QStringLiteral("5"));
}

TEST_F(FrontPanelTest, ButtonOneStepsTheDirectDuration) {
  Start(kLcdOn);
  // The seconds are the new minutes times 60, so 30 gives 1800. A value between steps such as 12.5
  // goes up to 30, 300 wraps to 0 and 0 goes to 1.
  const struct {
    const char* minutes;
    const char* newMinutes;
    const char* seconds;
  } cases[] = {{"12.5", "30", "1800"}, {"300", "0", "0"}, {"0", "1", "60"}};
  for (const auto& c : cases) {
    main->recordNow->limit.edDurationM->setText(QString::fromLatin1(c.minutes));
    fakes.panel.PressButton(1);
    Poll();
    fakes.panel.ReleaseButton(1);
    Poll();
    EXPECT_EQ(main->recordNow->limit.edDurationM->text(), QString::fromLatin1(c.newMinutes))
        << c.minutes;
    EXPECT_EQ(main->recordNow->limit.edDuration->text(), QString::fromLatin1(c.seconds))
        << c.minutes;
    // Still set after the release was polled: the label keeps the last button pressed.
    EXPECT_EQ(main->frontPanel->lblButton->text(), QStringLiteral("1"));
  }
}

TEST_F(FrontPanelTest, ButtonTwoDuringARecordingStartsOneAfterIt) {
  Start(kLcdOn);
  program->recording.recorder.Recording = true;
  fakes.panel.PressButton(2);
  Poll(3);
  fakes.panel.ReleaseButton(2);
  Poll();
  EXPECT_TRUE(program->panel.PanelStartRequest);
  EXPECT_EQ(main->frontPanel->lblButton->text(), QStringLiteral("2"));
  // While the recording runs, a refresh leaves the request waiting and starts no process.
  main->tmrMain_Timer();
  EXPECT_TRUE(fakes.processes.commandLines.isEmpty());

  program->recording.recorder.Recording = false;
  fakes.processes.Script(QStringLiteral("-startr:"), Runs(FakeProgram::Run::ExitAtOnce));
  main->tmrMain_Timer();
  EXPECT_FALSE(program->panel.PanelStartRequest);
  // One press held for three polls yields one start; the assert also guards the index below.
  ASSERT_EQ(fakes.processes.commandLines.size(), 1);
  EXPECT_TRUE(fakes.processes.commandLines[0].contains(QStringLiteral("-startr:")));
}

}  // namespace
}  // namespace orvex::testing
