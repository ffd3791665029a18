/*
 * Drives the date, time and duration fields of the schedule and record-now frames through a real
 * main window and checks what follows from them in other fields, spinners, captions and the
 * calendar. Input comes as typed keys, as texts and values set by code, and as clicks on spinner
 * arrows. Typing needs an active window and a change of focus: SetUp waits for the first, Type and
 * Leave make the second. Results counted from now rest on the fake clock.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QCalendarWidget>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>

#include "rules/recording/time_fields.h"
#include "support/windows_fixture.h"
#include "widgets/up_down.h"
#include "windows/app/main_window.h"
#include "windows/recording/record_now_frame.h"
#include "windows/scheduling/schedule_frame.h"

namespace orvex::testing {
namespace {

// The main window loaded at 2005-12-24 19:00 (the fake clock's time), active, so that typing
// goes where the focus is.
class TimeFieldTest : public WindowsFixture {
 protected:
  // Keys and focus events need the active window; if the wait fails, the fatal assertion makes
  // gtest skip the test body.
  void SetUp() override {
    LoadMain();
    main = forms.main;
    main->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(main));
  }

  // Types into the field as a user does: focus, the keys, and their releases.
  void Type(QLineEdit* field, const QString& keys) {
    // The Tab reason makes QLineEdit select its text when it gains the focus, so the keys replace
    // the old content.
    field->setFocus(Qt::TabFocusReason);
    // Work queued by the focus change must run before the first key; a selection made between two
    // keys would let the second overwrite the first.
    QApplication::processEvents();
    QTest::keyClicks(field, keys);
  }

  // Moves the focus away from the field the user typed into.
  void Leave() {
    // Qt ignores setFocus on a disabled widget, and the field would then keep the focus.
    main->recordNow->cmdStop->setEnabled(true);
    main->recordNow->cmdStop->setFocus(Qt::TabFocusReason);
    QApplication::processEvents();
  }

  // A failed assertion leaves only this helper, so the test goes on without the click.
  static void Click(UpDown* spinner, const char* arrow) {
    auto* button = spinner->findChild<QToolButton*>(QLatin1String(arrow));
    ASSERT_NE(button, nullptr);
    QTest::mouseClick(button, Qt::LeftButton);
  }

  frmmain* main = nullptr;
};

// Padding waits for the focus to leave: turning 1 into 01 at once would get in the way of the 2 in
// 12.
TEST_F(TimeFieldTest, TypedHourStaysAsTypedUntilTheFieldLosesTheFocus) {
  Type(main->schedule->edHour, QStringLiteral("5"));
  EXPECT_EQ(main->schedule->edHour->text(), QStringLiteral("5"));
  Leave();
  EXPECT_EQ(main->schedule->edHour->text(), QStringLiteral("05"));
}

// Qt itself selects a line edit's text on Tab focus but not on mouse focus, so the mouse reason
// shows that the fields do it themselves. The selection may come after the focus event, hence the
// polling comparison.
TEST_F(TimeFieldTest, FocusSelectsTheFieldSoTypingReplacesIt) {
  main->schedule->edMin->setText(QStringLiteral("45"));
  main->schedule->edMin->setFocus(Qt::MouseFocusReason);
  QTRY_COMPARE(main->schedule->edMin->selectedText(), QStringLiteral("45"));
  main->recordNow->limit.edDurationM->setText(QStringLiteral("12345"));
  main->recordNow->limit.edDurationM->setFocus(Qt::MouseFocusReason);
  QTRY_COMPARE(main->recordNow->limit.edDurationM->selectedText(), QStringLiteral("12345"));
}

// Unlike the hour, this field is padded while it still has the focus.
TEST_F(TimeFieldTest, ExtraMinutesGetTheirLeadingZeroWhileTyping) {
  Type(main->schedule->edAddBefore, QStringLiteral("7"));
  EXPECT_EQ(main->schedule->edAddBefore->text(), QStringLiteral("07"));
}

TEST_F(TimeFieldTest, ProgramWritesArePaddedAtOnce) {
  main->schedule->edDay->setText(QStringLiteral("3"));
  EXPECT_EQ(main->schedule->edDay->text(), QStringLiteral("03"));
  main->recordNow->limit.udnRecEndMin->setValue(7);
  EXPECT_EQ(main->recordNow->limit.edRecEndMin->text(), QStringLiteral("07"));
}

// Duration mode comes first, because the minutes field is disabled in stop-time mode and would
// take no keys. The seconds are 90 * 60 = 5400.
TEST_F(TimeFieldTest, TypedMinutesSetTheDirectSecondsAndTheRecordCaption) {
  main->recordNow->limit.optDuration->setChecked(true);
  Type(main->recordNow->limit.edDurationM, QStringLiteral("90"));
  EXPECT_EQ(main->recordNow->limit.edDuration->text(), QStringLiteral("5400"));
  EXPECT_EQ(main->recordNow->cmdStart->text(), QStringLiteral("&Record 90 minutes"));
  // Duration mode: the stop time follows from now (19:00) and the duration.
  EXPECT_EQ(main->recordNow->limit.edRecEndHour->text(), QStringLiteral("20"));
  EXPECT_EQ(main->recordNow->limit.edRecEndMin->text(), QStringLiteral("30"));
  EXPECT_EQ(main->recordNow->limit.edRecEndSec->text(), QStringLiteral("00"));
}

// The two duration fields drive each other; typed minutes give exact seconds, 45 * 60 = 2700.
TEST_F(TimeFieldTest, TypedSecondsSetTheMinutesSpinnerOnKeyRelease) {
  main->schedule->limit.optDuration->setChecked(true);
  // 90.5 minutes: the nearest whole minute, half a minute up.
  Type(main->schedule->limit.edDuration, QStringLiteral("5430"));
  EXPECT_EQ(main->schedule->limit.udnDurationM->value(), 91);
  EXPECT_EQ(main->schedule->limit.edDurationM->text(), QStringLiteral("91"));
  Type(main->schedule->limit.edDurationM, QStringLiteral("45"));
  EXPECT_EQ(main->schedule->limit.edDuration->text(), QStringLiteral("2700"));
}

// A stop earlier than the start belongs to the next day: 30 minutes to midnight and 15 after it
// make 45, or 2700 seconds.
TEST_F(TimeFieldTest, StopTimeAfterMidnightGivesTheDurationToIt) {
  main->schedule->limit.optStopAt->setChecked(true);
  main->schedule->edHour->setText(QStringLiteral("23"));
  main->schedule->edMin->setText(QStringLiteral("30"));
  main->schedule->limit.edRecEndHour->setText(QStringLiteral("00"));
  main->schedule->limit.edRecEndMin->setText(QStringLiteral("15"));
  EXPECT_EQ(main->schedule->limit.edDuration->text(), QStringLiteral("2700"));
  EXPECT_EQ(main->schedule->limit.udnDurationM->value(), 45);
  EXPECT_EQ(main->schedule->limit.edDurationM->text(), QStringLiteral("45"));
}

// Equal times give 0 seconds and not a full day of 86400.
TEST_F(TimeFieldTest, StopTimeEqualToTheStartGivesNoDuration) {
  main->schedule->limit.optStopAt->setChecked(true);
  main->schedule->edHour->setText(QStringLiteral("20"));
  main->schedule->edMin->setText(QStringLiteral("15"));
  main->schedule->limit.edRecEndHour->setText(QStringLiteral("20"));
  main->schedule->limit.edRecEndMin->setText(QStringLiteral("15"));
  EXPECT_EQ(main->schedule->limit.edDuration->text(), QStringLiteral("0"));
}

// Minute 75 is outside 0 to 59, so the duration keeps what the valid minute 30 gave.
TEST_F(TimeFieldTest, InvalidStopTimeChangesNothing) {
  main->schedule->limit.optStopAt->setChecked(true);
  main->schedule->limit.edRecEndMin->setText(QStringLiteral("30"));
  const QString duration = main->schedule->limit.edDuration->text();
  main->schedule->limit.edRecEndMin->setText(QStringLiteral("75"));
  EXPECT_EQ(main->schedule->limit.edDuration->text(), duration);
}

// 22:00 plus 9000 seconds, which is 2 hours 30 minutes, is 24:30; the stop fields hold no date, so
// the hour wraps to 00.
TEST_F(TimeFieldTest, DurationAcrossMidnightGivesAnEarlierStopTime) {
  main->schedule->limit.optDuration->setChecked(true);
  main->schedule->edHour->setText(QStringLiteral("22"));
  main->schedule->edMin->setText(QStringLiteral("00"));
  main->schedule->limit.edDuration->setText(QStringLiteral("9000"));
  EXPECT_EQ(main->schedule->limit.edRecEndHour->text(), QStringLiteral("00"));
  EXPECT_EQ(main->schedule->limit.edRecEndMin->text(), QStringLiteral("30"));
  EXPECT_EQ(main->schedule->limit.edRecEndSec->text(), QStringLiteral("00"));
}

// Here the start is the clock, seconds included: 29 minutes 40 seconds to midnight and 15 minutes
// after it make 44:40, or 2680 seconds.
TEST_F(TimeFieldTest, DirectStopTimeGivesTheSecondsFromNow) {
  // Moved after the window has loaded, so the result shows that the clock is read when the fields
  // change; from 19:00 the answer would be 18900.
  fakes.clock.Set(QDateTime(QDate(2005, 12, 24), QTime(23, 30, 20)));
  main->recordNow->limit.optStopAt->setChecked(true);
  main->recordNow->limit.edRecEndHour->setText(QStringLiteral("00"));
  main->recordNow->limit.edRecEndMin->setText(QStringLiteral("15"));
  EXPECT_EQ(main->recordNow->limit.edDuration->text(), QStringLiteral("2680"));
  // 44 minutes 40 seconds show as the nearest whole minute.
  EXPECT_EQ(main->recordNow->limit.udnDurationM->value(), 45);
  EXPECT_EQ(main->recordNow->cmdStart->text(), QStringLiteral("&Record 45 minutes"));
}

// One side of a limit is input and the other is derived from it, so the derived fields are
// disabled.
TEST_F(TimeFieldTest, OptionsEnableTheFieldsOfTheirMode) {
  main->recordNow->limit.optStopAt->setChecked(true);
  EXPECT_FALSE(main->recordNow->limit.edDuration->isEnabled());
  EXPECT_FALSE(main->recordNow->limit.edDurationM->isEnabled());
  EXPECT_TRUE(main->recordNow->limit.edRecEndHour->isEnabled());
  EXPECT_TRUE(main->recordNow->limit.edRecEndMin->isEnabled());
  main->schedule->limit.optDuration->setChecked(true);
  EXPECT_TRUE(main->schedule->limit.edDuration->isEnabled());
  EXPECT_TRUE(main->schedule->limit.edDurationM->isEnabled());
  EXPECT_FALSE(main->schedule->limit.edRecEndHour->isEnabled());
  EXPECT_FALSE(main->schedule->limit.edRecEndMin->isEnabled());
  EXPECT_EQ(main->schedule->limit.edRecEndSec->text(), QStringLiteral("00"));
  main->schedule->limit.optStopAt->setChecked(true);
  EXPECT_FALSE(main->schedule->limit.edDuration->isEnabled());
  EXPECT_TRUE(main->schedule->limit.edRecEndHour->isEnabled());
}

TEST_F(TimeFieldTest, EverySpinnerWrapsBothWays) {
  // Stop-time fields take input only in this mode, so both frames enter it before their spinners
  // are clicked.
  main->schedule->limit.optStopAt->setChecked(true);
  main->recordNow->limit.optStopAt->setChecked(true);
  const struct {
    UpDown* spinner;
    int lowest;
    int highest;
  } kSpinners[] = {
      {main->schedule->udnDay, 1, 31},
      {main->schedule->udnMonth, 1, 12},
      {main->schedule->udnYear, 0, 99},
      {main->schedule->udnHour, 0, 23},
      {main->schedule->udnMin, 0, 59},
      {main->schedule->limit.udnRecEndHour, 0, 23},
      {main->schedule->limit.udnRecEndMin, 0, 59},
      {main->recordNow->limit.udnRecEndHour, 0, 23},
      {main->recordNow->limit.udnRecEndMin, 0, 59},
  };
  for (const auto& s : kSpinners) {
    const std::string name = s.spinner->objectName().toStdString();
    s.spinner->setValue(s.highest);
    Click(s.spinner, "up");
    EXPECT_EQ(s.spinner->value(), s.lowest) << name;
    // Each lowest value has one digit, so the field must show 00 or 01; the highest values have
    // two and need no padding.
    EXPECT_EQ(s.spinner->buddy()->text(), PadTwoDigits(QString::number(s.lowest))) << name;
    Click(s.spinner, "down");
    EXPECT_EQ(s.spinner->value(), s.highest) << name;
    EXPECT_EQ(s.spinner->buddy()->text(), QString::number(s.highest)) << name;
  }
}

// The step must start from the field's text, 07 after padding, and not from the value the spinner
// held before the typing.
TEST_F(TimeFieldTest, SpinnerStepsFromWhatWasTypedIntoItsField) {
  Type(main->schedule->edHour, QStringLiteral("7"));
  Leave();
  Click(main->schedule->udnHour, "up");
  EXPECT_EQ(main->schedule->edHour->text(), QStringLiteral("08"));
}

// A click pads at once although the focus stays in the field; the arrows must not take it, or the
// focus loss would do the padding.
TEST_F(TimeFieldTest, ASpinnerClickPadsItsFieldAlsoWhileTheFieldHasTheFocus) {
  const struct {
    QLineEdit* field;
    UpDown* spinner;
    const char* typed;
    const char* arrow;
    const char* shown;
  } cases[] = {
      {main->schedule->edHour, main->schedule->udnHour, "07", "up", "08"},
      {main->schedule->edMin, main->schedule->udnMin, "59", "up", "00"},
      {main->schedule->edMin, main->schedule->udnMin, "10", "down", "09"},
      {main->schedule->edDay, main->schedule->udnDay, "01", "down", "31"},
      {main->schedule->edMonth, main->schedule->udnMonth, "12", "up", "01"},
  };
  for (const auto& c : cases) {
    const std::string name = c.field->objectName().toStdString() + " " + c.arrow;
    Type(c.field, QLatin1String(c.typed));
    ASSERT_TRUE(c.field->hasFocus()) << name;
    Click(c.spinner, c.arrow);
    EXPECT_TRUE(c.field->hasFocus()) << name;
    EXPECT_EQ(c.field->text(), QLatin1String(c.shown)) << name;
  }
  // Typing is still left alone while the field has the focus.
  Type(main->schedule->edHour, QStringLiteral("5"));
  EXPECT_EQ(main->schedule->edHour->text(), QStringLiteral("5"));
}

// Moving the start keeps the duration: 09:00 plus 600 seconds stops at 09:10. The start minute is
// not set here, so the expected 10 rests on its being 00 after loading.
TEST_F(TimeFieldTest, AFocusedSpinnerClickOnTheStartMovesTheStopWithPaddedFields) {
  main->schedule->limit.optDuration->setChecked(true);
  main->schedule->limit.edDuration->setText(QStringLiteral("600"));
  Type(main->schedule->edHour, QStringLiteral("08"));
  Click(main->schedule->udnHour, "up");
  EXPECT_EQ(main->schedule->edHour->text(), QStringLiteral("09"));
  EXPECT_EQ(main->schedule->limit.edRecEndHour->text(), QStringLiteral("09"));
  EXPECT_EQ(main->schedule->limit.edRecEndMin->text(), QStringLiteral("10"));
}

// 720000 seconds are 12000 minutes, so the field must hold five digits; one step up gives 12001 *
// 60 = 720060.
TEST_F(TimeFieldTest, MinutesAndSecondsHoldLargeNumbers) {
  main->schedule->limit.optDuration->setChecked(true);
  main->schedule->limit.edDuration->setText(QStringLiteral("720000"));
  main->schedule->limit.udnDurationM->ShowValue(MinutesOfSeconds(720000));
  EXPECT_EQ(main->schedule->limit.edDurationM->text(), QStringLiteral("12000"));
  Click(main->schedule->limit.udnDurationM, "up");
  EXPECT_EQ(main->schedule->limit.edDuration->text(), QStringLiteral("720060"));
  // A typed number beyond what the seconds can count gives a large text, not a wrapped one.
  Type(main->schedule->limit.edDurationM, QStringLiteral("99999999999"));
  // The minutes stop at 2147483647, the largest 32-bit signed integer, and the product 2147483647
  // * 60 = 128849018820 needs a wider type.
  EXPECT_EQ(main->schedule->limit.edDuration->text(), QStringLiteral("128849018820"));
  main->schedule->udnAddBefore->ShowValue(150);
  EXPECT_EQ(main->schedule->edAddBefore->text(), QStringLiteral("150"));
}

// The step starts from the value set just before: 11 * 60 = 660 and 29 * 60 = 1740.
TEST_F(TimeFieldTest, MinutesSpinnerSetsTheSecondsWhenReleased) {
  main->recordNow->limit.optDuration->setChecked(true);
  main->recordNow->limit.udnDurationM->setValue(10);
  Click(main->recordNow->limit.udnDurationM, "up");
  EXPECT_EQ(main->recordNow->limit.edDuration->text(), QStringLiteral("660"));
  EXPECT_EQ(main->recordNow->cmdStart->text(), QStringLiteral("&Record 11 minutes"));
  main->schedule->limit.optDuration->setChecked(true);
  main->schedule->limit.udnDurationM->setValue(30);
  Click(main->schedule->limit.udnDurationM, "down");
  EXPECT_EQ(main->schedule->limit.edDuration->text(), QStringLiteral("1740"));
}

TEST_F(TimeFieldTest, CalendarOpensOnTheStartDateAndAClickTakesTheDate) {
  main->schedule->edDay->setText(QStringLiteral("15"));
  main->schedule->edMonth->setText(QStringLiteral("01"));
  main->schedule->edYear->setText(QStringLiteral("06"));
  QTest::mouseClick(main->schedule->cmdMonth, Qt::LeftButton);
  ASSERT_TRUE(main->schedule->mv1->isVisible());
  EXPECT_EQ(main->schedule->mv1->selectedDate(), QDate(2006, 1, 15));

  // Emitting the signal stands in for a click on a day cell and runs the connected handler before
  // the next line.
  emit main->schedule->mv1->clicked(QDate(2005, 12, 24));
  EXPECT_EQ(main->schedule->edDay->text(), QStringLiteral("24"));
  EXPECT_EQ(main->schedule->edMonth->text(), QStringLiteral("12"));
  EXPECT_EQ(main->schedule->edYear->text(), QStringLiteral("05"));
  EXPECT_FALSE(main->schedule->mv1->isVisible());
}

// 31 April does not exist, so the calendar keeps the date from the first opening but still opens.
TEST_F(TimeFieldTest, CalendarKeepsItsDateWhenTheFieldsFormNone) {
  main->schedule->edDay->setText(QStringLiteral("01"));
  main->schedule->edMonth->setText(QStringLiteral("03"));
  main->schedule->edYear->setText(QStringLiteral("05"));
  main->schedule->cmdMonth_Click();
  ASSERT_EQ(main->schedule->mv1->selectedDate(), QDate(2005, 3, 1));
  main->schedule->mv1->hide();
  main->schedule->edDay->setText(QStringLiteral("31"));
  main->schedule->edMonth->setText(QStringLiteral("04"));
  main->schedule->cmdMonth_Click();
  EXPECT_EQ(main->schedule->mv1->selectedDate(), QDate(2005, 3, 1));
  EXPECT_TRUE(main->schedule->mv1->isVisible());
}

}  // namespace
}  // namespace orvex::testing
