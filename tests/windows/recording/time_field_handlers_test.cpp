#include <gtest/gtest.h>

#include <QApplication>
#include <QCalendarWidget>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>

#include "windows/app/main_window.h"
#include "rules/recording/time_fields.h"
#include "support/windows_fixture.h"
#include "widgets/up_down.h"

namespace orvex::testing {
namespace {

// The main window loaded at 2005-12-24 19:00 (the fake clock's time), active, so that typing
// goes where the focus is.
class TimeFieldTest : public WindowsFixture {
 protected:
  void SetUp() override {
    LoadMain();
    main = forms.main;
    main->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(main));
  }

  // Types into the field as a user does: focus, the keys, and their releases.
  void Type(QLineEdit* field, const QString& keys) {
    field->setFocus(Qt::TabFocusReason);
    QApplication::processEvents();
    QTest::keyClicks(field, keys);
  }

  // Moves the focus away from the field the user typed into.
  void Leave() {
    main->cmdStop->setEnabled(true);
    main->cmdStop->setFocus(Qt::TabFocusReason);
    QApplication::processEvents();
  }

  static void Click(UpDown* spinner, const char* arrow) {
    auto* button = spinner->findChild<QToolButton*>(QLatin1String(arrow));
    ASSERT_NE(button, nullptr);
    QTest::mouseClick(button, Qt::LeftButton);
  }

  frmmain* main = nullptr;
};

TEST_F(TimeFieldTest, TypedHourStaysAsTypedUntilTheFieldLosesTheFocus) {
  Type(main->edHour, QStringLiteral("5"));
  EXPECT_EQ(main->edHour->text(), QStringLiteral("5"));
  Leave();
  EXPECT_EQ(main->edHour->text(), QStringLiteral("05"));
}

TEST_F(TimeFieldTest, FocusSelectsTheFieldSoTypingReplacesIt) {
  main->edMin->setText(QStringLiteral("45"));
  main->edMin->setFocus(Qt::MouseFocusReason);
  QTRY_COMPARE(main->edMin->selectedText(), QStringLiteral("45"));
  main->edDurationMDirect->setText(QStringLiteral("12345"));
  main->edDurationMDirect->setFocus(Qt::MouseFocusReason);
  QTRY_COMPARE(main->edDurationMDirect->selectedText(), QStringLiteral("12345"));
}

TEST_F(TimeFieldTest, ExtraMinutesGetTheirLeadingZeroWhileTyping) {
  Type(main->edAddBefore, QStringLiteral("7"));
  EXPECT_EQ(main->edAddBefore->text(), QStringLiteral("07"));
}

TEST_F(TimeFieldTest, ProgramWritesArePaddedAtOnce) {
  main->edDay->setText(QStringLiteral("3"));
  EXPECT_EQ(main->edDay->text(), QStringLiteral("03"));
  main->udnRecEndMinDirect->setValue(7);
  EXPECT_EQ(main->edRecEndMinDirect->text(), QStringLiteral("07"));
}

TEST_F(TimeFieldTest, TypedMinutesSetTheDirectSecondsAndTheRecordCaption) {
  main->optRecDurationDirect->setChecked(true);
  Type(main->edDurationMDirect, QStringLiteral("90"));
  EXPECT_EQ(main->edDurationDirect->text(), QStringLiteral("5400"));
  EXPECT_EQ(main->cmdStart->text(), QStringLiteral("&Record 90 minutes"));
  // Duration mode: the stop time follows from now (19:00) and the duration.
  EXPECT_EQ(main->edRecEndHourDirect->text(), QStringLiteral("20"));
  EXPECT_EQ(main->edRecEndMinDirect->text(), QStringLiteral("30"));
  EXPECT_EQ(main->edRecEndSecDirect->text(), QStringLiteral("00"));
}

TEST_F(TimeFieldTest, TypedSecondsSetTheMinutesSpinnerOnKeyRelease) {
  main->optRecDuration->setChecked(true);
  // 90.5 minutes: the nearest whole minute, half a minute up.
  Type(main->edDuration, QStringLiteral("5430"));
  EXPECT_EQ(main->udnDurationM->value(), 91);
  EXPECT_EQ(main->edDurationM->text(), QStringLiteral("91"));
  Type(main->edDurationM, QStringLiteral("45"));
  EXPECT_EQ(main->edDuration->text(), QStringLiteral("2700"));
}

TEST_F(TimeFieldTest, StopTimeAfterMidnightGivesTheDurationToIt) {
  main->optRecStopAt->setChecked(true);
  main->edHour->setText(QStringLiteral("23"));
  main->edMin->setText(QStringLiteral("30"));
  main->edRecEndHour->setText(QStringLiteral("00"));
  main->edRecEndMin->setText(QStringLiteral("15"));
  EXPECT_EQ(main->edDuration->text(), QStringLiteral("2700"));
  EXPECT_EQ(main->udnDurationM->value(), 45);
  EXPECT_EQ(main->edDurationM->text(), QStringLiteral("45"));
}

TEST_F(TimeFieldTest, StopTimeEqualToTheStartGivesNoDuration) {
  main->optRecStopAt->setChecked(true);
  main->edHour->setText(QStringLiteral("20"));
  main->edMin->setText(QStringLiteral("15"));
  main->edRecEndHour->setText(QStringLiteral("20"));
  main->edRecEndMin->setText(QStringLiteral("15"));
  EXPECT_EQ(main->edDuration->text(), QStringLiteral("0"));
}

TEST_F(TimeFieldTest, InvalidStopTimeChangesNothing) {
  main->optRecStopAt->setChecked(true);
  main->edRecEndMin->setText(QStringLiteral("30"));
  const QString duration = main->edDuration->text();
  main->edRecEndMin->setText(QStringLiteral("75"));
  EXPECT_EQ(main->edDuration->text(), duration);
}

TEST_F(TimeFieldTest, DurationAcrossMidnightGivesAnEarlierStopTime) {
  main->optRecDuration->setChecked(true);
  main->edHour->setText(QStringLiteral("22"));
  main->edMin->setText(QStringLiteral("00"));
  main->edDuration->setText(QStringLiteral("9000"));
  EXPECT_EQ(main->edRecEndHour->text(), QStringLiteral("00"));
  EXPECT_EQ(main->edRecEndMin->text(), QStringLiteral("30"));
  EXPECT_EQ(main->edRecEndSec->text(), QStringLiteral("00"));
}

TEST_F(TimeFieldTest, DirectStopTimeGivesTheSecondsFromNow) {
  fakes.clock.Set(QDateTime(QDate(2005, 12, 24), QTime(23, 30, 20)));
  main->optRecStopAtDirect->setChecked(true);
  main->edRecEndHourDirect->setText(QStringLiteral("00"));
  main->edRecEndMinDirect->setText(QStringLiteral("15"));
  EXPECT_EQ(main->edDurationDirect->text(), QStringLiteral("2680"));
  // 44 minutes 40 seconds show as the nearest whole minute.
  EXPECT_EQ(main->udnDurationMDirect->value(), 45);
  EXPECT_EQ(main->cmdStart->text(), QStringLiteral("&Record 45 minutes"));
}

TEST_F(TimeFieldTest, OptionsEnableTheFieldsOfTheirMode) {
  main->optRecStopAtDirect->setChecked(true);
  EXPECT_FALSE(main->edDurationDirect->isEnabled());
  EXPECT_FALSE(main->edDurationMDirect->isEnabled());
  EXPECT_TRUE(main->edRecEndHourDirect->isEnabled());
  EXPECT_TRUE(main->edRecEndMinDirect->isEnabled());
  main->optRecDuration->setChecked(true);
  EXPECT_TRUE(main->edDuration->isEnabled());
  EXPECT_TRUE(main->edDurationM->isEnabled());
  EXPECT_FALSE(main->edRecEndHour->isEnabled());
  EXPECT_FALSE(main->edRecEndMin->isEnabled());
  EXPECT_EQ(main->edRecEndSec->text(), QStringLiteral("00"));
  main->optRecStopAt->setChecked(true);
  EXPECT_FALSE(main->edDuration->isEnabled());
  EXPECT_TRUE(main->edRecEndHour->isEnabled());
}

TEST_F(TimeFieldTest, EverySpinnerWrapsBothWays) {
  main->optRecStopAt->setChecked(true);
  main->optRecStopAtDirect->setChecked(true);
  const struct {
    UpDown* spinner;
    int lowest;
    int highest;
  } kSpinners[] = {
      {main->udnDay, 1, 31},
      {main->udnMonth, 1, 12},
      {main->udnYear, 0, 99},
      {main->udnHour, 0, 23},
      {main->udnMin, 0, 59},
      {main->udnRecEndHour, 0, 23},
      {main->udnRecEndMin, 0, 59},
      {main->udnRecEndHourDirect, 0, 23},
      {main->udnRecEndMinDirect, 0, 59},
  };
  for (const auto& s : kSpinners) {
    const std::string name = s.spinner->objectName().toStdString();
    s.spinner->setValue(s.highest);
    Click(s.spinner, "up");
    EXPECT_EQ(s.spinner->value(), s.lowest) << name;
    EXPECT_EQ(s.spinner->buddy()->text(), PadTwoDigits(QString::number(s.lowest))) << name;
    Click(s.spinner, "down");
    EXPECT_EQ(s.spinner->value(), s.highest) << name;
    EXPECT_EQ(s.spinner->buddy()->text(), QString::number(s.highest)) << name;
  }
}

TEST_F(TimeFieldTest, SpinnerStepsFromWhatWasTypedIntoItsField) {
  Type(main->edHour, QStringLiteral("7"));
  Leave();
  Click(main->udnHour, "up");
  EXPECT_EQ(main->edHour->text(), QStringLiteral("08"));
}

TEST_F(TimeFieldTest, ASpinnerClickPadsItsFieldAlsoWhileTheFieldHasTheFocus) {
  const struct {
    QLineEdit* field;
    UpDown* spinner;
    const char* typed;
    const char* arrow;
    const char* shown;
  } cases[] = {
      {main->edHour, main->udnHour, "07", "up", "08"},
      {main->edMin, main->udnMin, "59", "up", "00"},
      {main->edMin, main->udnMin, "10", "down", "09"},
      {main->edDay, main->udnDay, "01", "down", "31"},
      {main->edMonth, main->udnMonth, "12", "up", "01"},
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
  Type(main->edHour, QStringLiteral("5"));
  EXPECT_EQ(main->edHour->text(), QStringLiteral("5"));
}

TEST_F(TimeFieldTest, AFocusedSpinnerClickOnTheStartMovesTheStopWithPaddedFields) {
  main->optRecDuration->setChecked(true);
  main->edDuration->setText(QStringLiteral("600"));
  Type(main->edHour, QStringLiteral("08"));
  Click(main->udnHour, "up");
  EXPECT_EQ(main->edHour->text(), QStringLiteral("09"));
  EXPECT_EQ(main->edRecEndHour->text(), QStringLiteral("09"));
  EXPECT_EQ(main->edRecEndMin->text(), QStringLiteral("10"));
}

TEST_F(TimeFieldTest, MinutesAndSecondsHoldLargeNumbers) {
  main->optRecDuration->setChecked(true);
  main->edDuration->setText(QStringLiteral("720000"));
  main->udnDurationM->ShowValue(MinutesOfSeconds(720000));
  EXPECT_EQ(main->edDurationM->text(), QStringLiteral("12000"));
  Click(main->udnDurationM, "up");
  EXPECT_EQ(main->edDuration->text(), QStringLiteral("720060"));
  // A typed number beyond what the seconds can count gives a large text, not a wrapped one.
  Type(main->edDurationM, QStringLiteral("99999999999"));
  EXPECT_EQ(main->edDuration->text(), QStringLiteral("128849018820"));
  main->udnAddBefore->ShowValue(150);
  EXPECT_EQ(main->edAddBefore->text(), QStringLiteral("150"));
}

TEST_F(TimeFieldTest, MinutesSpinnerSetsTheSecondsWhenReleased) {
  main->optRecDurationDirect->setChecked(true);
  main->udnDurationMDirect->setValue(10);
  Click(main->udnDurationMDirect, "up");
  EXPECT_EQ(main->edDurationDirect->text(), QStringLiteral("660"));
  EXPECT_EQ(main->cmdStart->text(), QStringLiteral("&Record 11 minutes"));
  main->optRecDuration->setChecked(true);
  main->udnDurationM->setValue(30);
  Click(main->udnDurationM, "down");
  EXPECT_EQ(main->edDuration->text(), QStringLiteral("1740"));
}

TEST_F(TimeFieldTest, CalendarOpensOnTheStartDateAndAClickTakesTheDate) {
  main->edDay->setText(QStringLiteral("15"));
  main->edMonth->setText(QStringLiteral("01"));
  main->edYear->setText(QStringLiteral("06"));
  QTest::mouseClick(main->cmdMonth, Qt::LeftButton);
  ASSERT_TRUE(main->mv1->isVisible());
  EXPECT_EQ(main->mv1->selectedDate(), QDate(2006, 1, 15));

  emit main->mv1->clicked(QDate(2005, 12, 24));
  EXPECT_EQ(main->edDay->text(), QStringLiteral("24"));
  EXPECT_EQ(main->edMonth->text(), QStringLiteral("12"));
  EXPECT_EQ(main->edYear->text(), QStringLiteral("05"));
  EXPECT_FALSE(main->mv1->isVisible());
}

TEST_F(TimeFieldTest, CalendarKeepsItsDateWhenTheFieldsFormNone) {
  main->mv1->setSelectedDate(QDate(2005, 3, 1));
  main->edDay->setText(QStringLiteral("31"));
  main->edMonth->setText(QStringLiteral("04"));
  main->cmdMonth_Click();
  EXPECT_EQ(main->mv1->selectedDate(), QDate(2005, 3, 1));
  EXPECT_TRUE(main->mv1->isVisible());
}

}  // namespace
}  // namespace orvex::testing
