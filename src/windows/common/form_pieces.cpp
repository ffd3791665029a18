/*
 * Builds small form widgets and rows without parents; a caller must place each in a layout or
 * parent, which then takes ownership.
 */
#include "windows/common/form_pieces.h"

namespace orvex {

QLineEdit* NumberField(const char* name, int chars) {
  auto* field = Named(new QLineEdit, name);
  field->setAlignment(Qt::AlignRight);
  const QFontMetrics metrics(field->font());
  // Width of that many zeros in the field's font at this moment, plus 14 pixels; a font set later
  // does not change it.
  field->setFixedWidth(metrics.horizontalAdvance(QString(chars, QLatin1Char('0'))) + 14);
  return field;
}

UpDown* Spinner(const char* name, int minimum, int maximum, QLineEdit* buddy) {
  auto* spinner = new UpDown(QLatin1String(name), minimum, maximum);
  spinner->setBuddy(buddy);
  return spinner;
}

UpDown* Spinner(const char* name, SpinnerRange range, QLineEdit* buddy) {
  return Spinner(name, range.minimum, range.maximum, buddy);
}

QWidget* WithSpinner(QLineEdit* field, UpDown* spinner) {
  auto* pair = new QWidget;
  auto* layout = new QHBoxLayout(pair);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(1);
  // Adding to the layout makes both widgets children of pair, which deletes them with itself.
  layout->addWidget(field);
  layout->addWidget(spinner);
  return pair;
}

QLabel* Caption(const char* name, const QString& text) { return Named(new QLabel(text), name); }

QHBoxLayout* Row(std::initializer_list<QWidget*> widgets) {
  auto* row = new QHBoxLayout;
  row->setSpacing(4);
  for (QWidget* widget : widgets) row->addWidget(widget);
  row->addStretch(1);
  return row;
}

}  // namespace orvex
