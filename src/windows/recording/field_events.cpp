/*
 * Gives line edits focus, key-release and change handlers, and builds the two-digit time fields
 * from them. A change runs through PadUnlessTyped first; padding rewrites the text and so
 * re-enters the same handler.
 */
#include "windows/recording/field_events.h"

#include <QEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QRadioButton>
#include <QTimer>

#include "core/numbers.h"
#include "widgets/up_down.h"

namespace orvex {

FieldEvents::FieldEvents(QLineEdit* field, std::function<void()> gotFocus,
                         std::function<void()> lostFocus, std::function<void()> keyUp)
    : QObject(field),
      gotFocus_(std::move(gotFocus)),
      lostFocus_(std::move(lostFocus)),
      keyUp_(std::move(keyUp)) {
  // The field is also the parent, so it deletes this filter with itself and callers need not keep
  // a pointer.
  field->installEventFilter(this);
}

bool FieldEvents::eventFilter(QObject*, QEvent* event) {
  switch (event->type()) {
    case QEvent::FocusIn:
      if (gotFocus_) gotFocus_();
      break;
    case QEvent::FocusOut:
      if (lostFocus_) lostFocus_();
      break;
    case QEvent::KeyRelease:
      // A held key repeats its release too; the handlers want the real one.
      if (keyUp_ && !static_cast<QKeyEvent*>(event)->isAutoRepeat()) keyUp_();
      break;
    default:
      break;
  }
  // The event is only observed; returning true would keep it from the field.
  return false;
}

void SelectOnFocus(QLineEdit* field, int length) {
  QTimer::singleShot(0, field, [field, length] {
    // The focus may have moved on before the timer fires.
    if (!field->hasFocus()) return;
    field->setSelection(0, length == kWholeText ? field->text().size() : length);
  });
}

bool Pad(QLineEdit* field) {
  const QString padded = PadTwoDigits(field->text());
  // This comparison ends the recursion: setText triggers the change handler, which finds the text
  // padded and stops here.
  if (padded == field->text()) return false;
  field->setText(padded);
  return true;
}

bool PadUnlessTyped(QLineEdit* field, const UpDown* spinner) {
  // Without a spinner, a change in a focused field counts as typed.
  const bool typed = field->hasFocus() && (spinner == nullptr || !spinner->WritingBuddy());
  return !typed && Pad(field);
}

QString SecondsOfMinutes(const QString& minutes) {
  // Multiplied in 64 bits: 40,000,000 minutes give 2,400,000,000 seconds, more than a 32-bit int
  // holds.
  return QString::number(60LL * IntegerValue(minutes));
}

ClockFields Fields(const QLineEdit* hour, const QLineEdit* minute, const QString& second) {
  return {hour->text(), minute->text(), second};
}

QTime WholeSeconds(const QTime& time) { return QTime(time.hour(), time.minute(), time.second()); }

void OnToggledOn(QRadioButton* option, const std::function<void()>& handler) {
  // The signal also comes when the option goes off, which is filtered out here.
  QObject::connect(option, &QRadioButton::toggled, option, [handler](bool on) {
    if (on) handler();
  });
}

void OnChange(QLineEdit* field, std::function<void()> handler) {
  QObject::connect(field, &QLineEdit::textChanged, field, [handler] { handler(); });
}

void TwoDigitField(QLineEdit* field, UpDown* spinner, std::function<void()> after) {
  OnChange(field, [field, spinner, after] {
    // When padding changed the text, the nested change has already run `after`, so running it here
    // would do so twice.
    if (PadUnlessTyped(field, spinner)) return;
    after();
  });
  new FieldEvents(
      field, [field] { SelectOnFocus(field, 2); }, [field] { Pad(field); }, nullptr);
}

void WrapAround(UpDown* spinner) {
  QObject::connect(spinner, &UpDown::Change, spinner, [spinner] {
    spinner->setValue(WrapSpinner(spinner->value(), spinner->minimum(), spinner->maximum()));
  });
}

}  // namespace orvex
