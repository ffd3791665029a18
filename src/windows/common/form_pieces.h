#pragma once

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <initializer_list>

#include "rules/recording/time_fields.h"
#include "widgets/up_down.h"

namespace orvex {

// Two digits and a little room; the duration fields take up to six.
inline constexpr int kTwoDigitChars = 3;
inline constexpr int kDurationChars = 6;

// The pieces the main window's frames are laid out of.
template <typename T>
T* Named(T* widget, const char* name) {
  widget->setObjectName(QLatin1String(name));
  return widget;
}

QLineEdit* NumberField(const char* name, int chars);
UpDown* Spinner(const char* name, int minimum, int maximum, QLineEdit* buddy);
UpDown* Spinner(const char* name, SpinnerRange range, QLineEdit* buddy);
// A field and its spinner side by side, as one piece of a row.
QWidget* WithSpinner(QLineEdit* field, UpDown* spinner);
QLabel* Caption(const char* name, const QString& text);
// A row of pieces packed to the left.
QHBoxLayout* Row(std::initializer_list<QWidget*> widgets);

}  // namespace orvex
