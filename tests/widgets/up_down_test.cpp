/*
 * Checks the spinner together with the line edit it is bound to: what ShowValue leaves in the text
 * and how many Change signals it sends, and how a text handler can tell the spinner's own writing
 * from any other.
 */
#include "widgets/up_down.h"

#include <gtest/gtest.h>

#include <QLineEdit>
#include <QSignalSpy>

namespace orvex {
namespace {

TEST(UpDownTest, ShowValueLeavesTheBuddyShowingTheValue) {
  const struct {
    const char* what;
    const char* shown;
    int value;
    const char* expected;
    int changes;
  } cases[] = {
      {"a text the spinner could not take", "0.02", 0, "0", 1},
      {"a new value", "5", 7, "7", 1},
      {"the same value", "7", 7, "7", 0},
      {"the same value with a leading zero", "05", 5, "05", 0},
      {"a value past the maximum", "", 150, "99", 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    UpDown spinner(QStringLiteral("udnTest"), 0, 99);
    QLineEdit buddy;
    spinner.setBuddy(&buddy);
    buddy.setText(QLatin1String(c.shown));
    // Made after the text is set, so that the changes of ShowValue alone are counted. With 5 shown
    // and 7 asked for that is one; with 05 and 5 it is none, and the zero stays.
    QSignalSpy changes(&spinner, &UpDown::Change);

    spinner.ShowValue(c.value);

    EXPECT_EQ(buddy.text(), QLatin1String(c.expected));
    EXPECT_EQ(spinner.value(), QString::fromLatin1(c.expected).toInt());
    EXPECT_EQ(changes.count(), c.changes);
  }
}

TEST(UpDownTest, TellsItsBuddyWhenTheChangeIsTheSpinners) {
  UpDown spinner(QStringLiteral("udnTest"), 0, 99);
  QLineEdit buddy;
  spinner.setBuddy(&buddy);
  QList<bool> fromSpinner;
  QObject::connect(&buddy, &QLineEdit::textChanged, &buddy,
                   [&] { fromSpinner << spinner.WritingBuddy(); });

  buddy.setText(QStringLiteral("7"));
  spinner.StepUp();
  // A value set from a Change handler, as the wrap-around does, is the spinner's too.
  QObject::connect(&spinner, &UpDown::Change, &spinner, [&] {
    if (spinner.value() == 9) spinner.setValue(20);
  });
  spinner.StepUp();

  // One entry for each text: 7 written from outside, then the steps to 8 and 9, then the 20 set by
  // the handler.
  EXPECT_EQ(fromSpinner, (QList<bool>{false, true, true, true}));
  EXPECT_FALSE(spinner.WritingBuddy());
  EXPECT_EQ(buddy.text(), QStringLiteral("20"));
}

}  // namespace
}  // namespace orvex
