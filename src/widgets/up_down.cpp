/*
 * Keeps a clamped number in step with two arrow buttons and an optional text field. Arrow clicks
 * go through setValue, which stores the number, writes the field and then emits Change. Text
 * arriving in the field comes back through TakeBuddyText, which updates the number silently; the
 * spinner's own writes take that path too.
 */
#include "widgets/up_down.h"

#include <QLineEdit>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>

namespace orvex {

namespace {
QToolButton* ArrowButton(QWidget* parent, Qt::ArrowType arrow, const char* name) {
  auto* button = new QToolButton(parent);
  button->setObjectName(QLatin1String(name));
  button->setArrowType(arrow);
  button->setAutoRepeat(true);
  button->setFixedSize(16, 11);
  return button;
}
}  // namespace

UpDown::UpDown(const QString& objectName, int minimum, int maximum, QWidget* parent)
    : QWidget(parent), minimum_(minimum), maximum_(std::max(minimum, maximum)), value_(minimum) {
  setObjectName(objectName);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  QToolButton* up = ArrowButton(this, Qt::UpArrow, "up");
  QToolButton* down = ArrowButton(this, Qt::DownArrow, "down");
  layout->addWidget(up);
  layout->addWidget(down);
  connect(up, &QToolButton::clicked, this, [this, up] { ArrowClicked(true, up->isDown()); });
  connect(down, &QToolButton::clicked, this, [this, down] { ArrowClicked(false, down->isDown()); });
}

// The new field's present text is not read here; it counts from its next change.
void UpDown::setBuddy(QLineEdit* buddy) {
  if (buddy_ != nullptr) disconnect(buddy_, nullptr, this, nullptr);
  buddy_ = buddy;
  if (buddy_ != nullptr) connect(buddy_, &QLineEdit::textChanged, this, &UpDown::TakeBuddyText);
}

// Silent, as typing into a buddy field sends the up-down no notification.
void UpDown::TakeBuddyText() {
  bool ok = false;
  const int typed = buddy_->text().trimmed().toInt(&ok);
  // With a range of 0 to 59, a typed "75" gives 59 while the field still reads 75; text that is no
  // number leaves the value alone.
  if (ok) value_ = std::clamp(typed, minimum_, maximum_);
}

void UpDown::WriteBuddy() {
  // setText runs the field's textChanged handlers, which may set the value again and re-enter
  // here. Only the outermost call clears the flag, so it holds until the last write is done.
  const bool outer = !writingBuddy_;
  writingBuddy_ = true;
  buddy_->setText(QString::number(value_));
  if (outer) writingBuddy_ = false;
}

void UpDown::ArrowClicked(bool up, bool stillDown) {
  if (up) {
    StepUp();
  } else {
    StepDown();
  }
  // Auto-repeat clicks come while the button is held; only the one of the release ends it.
  if (!stillDown) emit MouseUp();
}

void UpDown::setValue(int value) {
  const int clamped = std::clamp(value, minimum_, maximum_);
  if (clamped == value_) return;
  value_ = clamped;
  if (buddy_ != nullptr) WriteBuddy();
  emit Change();
}

void UpDown::ShowValue(int value) {
  const int clamped = std::clamp(value, minimum_, maximum_);
  bool changed = clamped != value_;
  value_ = clamped;
  if (buddy_ != nullptr) {
    // "05" shows 5 as well as "5" does; a two-digit field keeps its leading zero.
    bool ok = false;
    const int shown = buddy_->text().trimmed().toInt(&ok);
    if (!ok || shown != value_) {
      WriteBuddy();
      changed = true;
    }
  }
  if (changed) emit Change();
}

}  // namespace orvex
