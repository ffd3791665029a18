#pragma once

#include <QObject>
#include <QTime>
#include <functional>

#include "rules/recording/time_fields.h"

class QLineEdit;
class QRadioButton;

namespace orvex {

class UpDown;

// The focus and key-release events of one field.
class FieldEvents final : public QObject {
 public:
  FieldEvents(QLineEdit* field, std::function<void()> gotFocus, std::function<void()> lostFocus,
              std::function<void()> keyUp);

  bool eventFilter(QObject*, QEvent* event) override;

 private:
  std::function<void()> gotFocus_;
  std::function<void()> lostFocus_;
  std::function<void()> keyUp_;
};

inline constexpr int kWholeText = -1;

// Typing then replaces the selection. The click that gave the focus places the cursor after the
// focus event, so the selection is made once that click has been handled.
void SelectOnFocus(QLineEdit* field, int length);
// True when the text changed: the field's own change handler has then run already.
bool Pad(QLineEdit* field);
// A change typed into the field is left alone until the field loses the focus; one made by a
// spinner or by the program gets its leading zeros at once, focused or not.
bool PadUnlessTyped(QLineEdit* field, const UpDown* spinner);
// The minutes field's number as seconds; a large number gives a large text, not an overflow.
QString SecondsOfMinutes(const QString& minutes);
ClockFields Fields(const QLineEdit* hour, const QLineEdit* minute, const QString& second);
QTime WholeSeconds(const QTime& time);
void OnToggledOn(QRadioButton* option, const std::function<void()>& handler);
void OnChange(QLineEdit* field, std::function<void()> handler);
// A two-digit field: padded unless typed into, then `after`; its text selected on focus and
// padded when it loses it.
void TwoDigitField(QLineEdit* field, UpDown* spinner, std::function<void()> after);
// Steps past either end of the range come round to the other end.
void WrapAround(UpDown* spinner);

}  // namespace orvex
