#pragma once

#include <QAbstractButton>
#include <QLabel>
#include <QLineEdit>

namespace orvex {

// Access to another window's controls. Each window builds its own controls; one that a window
// does not have (yet) reads as unchecked or empty and ignores writes, so the windows can be
// built and tried one at a time.
inline bool IsChecked(const QAbstractButton* button) {
  return button != nullptr && button->isChecked();
}
inline void SetChecked(QAbstractButton* button, bool checked) {
  if (button != nullptr) button->setChecked(checked);
}
inline QString TextOf(const QLineEdit* field) {
  return field != nullptr ? field->text() : QString();
}
inline QString TextOf(const QLabel* label) { return label != nullptr ? label->text() : QString(); }
inline void SetText(QLineEdit* field, const QString& text) {
  if (field != nullptr) field->setText(text);
}
inline void SetEnabled(QWidget* widget, bool enabled) {
  if (widget != nullptr) widget->setEnabled(enabled);
}

}  // namespace orvex
