#pragma once

#include <QWidget>

class QLineEdit;

namespace orvex {

// An up-down spinner apart from its edit field, as the window definitions need it: a value
// between a minimum and a maximum (both reachable, so they can serve as sentinels), a buddy
// field that shows the value, and the events Change and MouseUp.
class UpDown final : public QWidget {
  Q_OBJECT
 public:
  UpDown(const QString& objectName, int minimum, int maximum, QWidget* parent = nullptr);

  int value() const { return value_; }
  int minimum() const { return minimum_; }
  int maximum() const { return maximum_; }
  // Clamped to the range. Emits Change when the value changes, and shows it in the buddy.
  void setValue(int value);
  // As setValue, and the buddy shows the value afterwards also when the value was the same
  // already: the field may hold a text the spinner did not take ("0.02" after a countdown).
  // Change follows when the value or the field's text changed.
  void ShowValue(int value);
  // The buddy's text is the spinner's position, as with a Windows buddy up-down: a number typed
  // or written into the field is where the next step starts from and what value() reads.
  void setBuddy(QLineEdit* buddy);
  QLineEdit* buddy() const { return buddy_; }
  // True while the spinner writes its value into the buddy: the field's change comes from the
  // spinner, not from typing, even when the field has the focus.
  bool WritingBuddy() const { return writingBuddy_; }

  void StepUp() { setValue(value_ + 1); }
  void StepDown() { setValue(value_ - 1); }

 signals:
  void Change();
  void MouseUp();

 private:
  void TakeBuddyText();
  void WriteBuddy();
  // A click steps on release, after QAbstractButton's released(): MouseUp follows the step.
  void ArrowClicked(bool up, bool stillDown);

  int minimum_;
  int maximum_;
  int value_;
  QLineEdit* buddy_ = nullptr;
  bool writingBuddy_ = false;
};

}  // namespace orvex
