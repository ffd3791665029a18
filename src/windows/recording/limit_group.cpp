/*
 * Builds the two rows that limit a recording, by duration or by stop time, and keeps their fields
 * in step. The constructor creates the controls, AddRows places them and Connect wires them. The
 * owner passes in the two rules that turn a duration into a stop time and back, and a rule wired
 * here runs only while its own radio button is checked. That guard keeps the two rows from
 * rewriting each other in a loop.
 */
#include "windows/recording/limit_group.h"

#include <QGridLayout>
#include <QLineEdit>
#include <QRadioButton>
#include <string>

#include "core/numbers.h"
#include "widgets/up_down.h"
#include "windows/common/form_pieces.h"
#include "windows/recording/field_events.h"

namespace orvex {

namespace {

// The control's own name with the group's suffix; Qt copies the name, so the text may go.
struct Name {
  Name(const char* base, const char* suffix) : text(std::string(base) + suffix) {}
  // The pointer lasts as long as its Name: the temporaries in the constructor live to the end of
  // their statement, which covers the call they are passed to. With the suffix "Direct",
  // "edDuration" becomes "edDurationDirect".
  const char* operator*() const { return text.c_str(); }
  std::string text;
};

}  // namespace

LimitGroup::LimitGroup(const char* suffix, const std::array<const char*, 4>& captions)
    : captions_(captions) {
  optDuration = Named(new QRadioButton(QObject::tr("Duration")), *Name("optRecDuration", suffix));
  optStopAt = Named(new QRadioButton(QObject::tr("Stop at")), *Name("optRecStopAt", suffix));
  edDuration = NumberField(*Name("edDuration", suffix), kDurationChars);
  edDurationM = NumberField(*Name("edDurationM", suffix), kDurationChars);
  udnDurationM = Spinner(*Name("udnDurationM", suffix), 0, kMaxMinutesSpinner, edDurationM);
  edDurationM->setText(QString::number(udnDurationM->value()));
  edRecEndHour = NumberField(*Name("edRecEndHour", suffix), kTwoDigitChars);
  udnRecEndHour = Spinner(*Name("udnRecEndHour", suffix), kHourSpinner, edRecEndHour);
  edRecEndMin = NumberField(*Name("edRecEndMin", suffix), kTwoDigitChars);
  udnRecEndMin = Spinner(*Name("udnRecEndMin", suffix), kMinuteSpinner, edRecEndMin);
  edRecEndSec = NumberField(*Name("edRecEndSec", suffix), kTwoDigitChars);
  edRecEndSec->setText(QStringLiteral("00"));
}

// Takes up row and row + 1, so the caller's next free row is row + 2.
void LimitGroup::AddRows(QGridLayout& layout, int row) const {
  layout.addWidget(optDuration, row, 0);
  layout.addLayout(
      Row({WithSpinner(edDurationM, udnDurationM), Caption(captions_[0], QObject::tr("min =")),
           edDuration, Caption(captions_[1], QObject::tr("s"))}),
      row, 1);
  layout.addWidget(optStopAt, row + 1, 0);
  layout.addLayout(
      Row({WithSpinner(edRecEndHour, udnRecEndHour), Caption(captions_[2], QStringLiteral(":")),
           WithSpinner(edRecEndMin, udnRecEndMin), Caption(captions_[3], QStringLiteral(":")),
           edRecEndSec}),
      row + 1, 1);
}

void LimitGroup::Connect(std::function<void()> stopFromDuration,
                         std::function<void()> durationFromStop) {
  // The rule is copied into the handler because the parameter is gone once Connect returns. The
  // handlers also hold this, so the group must stay at one address while its controls can send
  // events.
  const auto stopChanged = [this, durationFromStop] {
    if (optStopAt->isChecked()) durationFromStop();
  };
  TwoDigitField(edRecEndHour, udnRecEndHour, stopChanged);
  TwoDigitField(edRecEndMin, udnRecEndMin, stopChanged);

  // Durations in seconds and minutes: each follows the other once a key is released.
  OnChange(edDuration, [this, stopFromDuration] {
    if (optDuration->isChecked()) stopFromDuration();
  });
  new FieldEvents(
      edDuration, [this] { SelectOnFocus(edDuration, kWholeText); }, nullptr,
      [this] { udnDurationM->ShowValue(MinutesOfSeconds(IntegerValue(edDuration->text()))); });
  new FieldEvents(
      edDurationM, [this] { SelectOnFocus(edDurationM, kWholeText); }, nullptr,
      [this] { edDuration->setText(SecondsOfMinutes(edDurationM->text())); });

  WrapAround(udnRecEndHour);
  WrapAround(udnRecEndMin);
  for (QRadioButton* option : {optStopAt, optDuration}) {
    OnToggledOn(option, [this] { UpdateStopMode(); });
  }
}

// With optDuration unchecked the stop fields are enabled, even if optStopAt is unchecked too. The
// seconds go back to 00 on each call, so a shown 20:15:37 becomes 20:15:00 when the user switches
// to a stop time.
void LimitGroup::UpdateStopMode() {
  const bool duration = optDuration->isChecked();
  for (QWidget* widget : {static_cast<QWidget*>(edDurationM), static_cast<QWidget*>(udnDurationM),
                          static_cast<QWidget*>(edDuration)}) {
    widget->setEnabled(duration);
  }
  for (QWidget* widget :
       {static_cast<QWidget*>(edRecEndHour), static_cast<QWidget*>(udnRecEndHour),
        static_cast<QWidget*>(edRecEndMin), static_cast<QWidget*>(udnRecEndMin)}) {
    widget->setEnabled(!duration);
  }
  edRecEndSec->setText(QStringLiteral("00"));
}

ClockFields LimitGroup::StopFields() const {
  return Fields(edRecEndHour, edRecEndMin, edRecEndSec->text());
}

void LimitGroup::ShowDurationSeconds(int seconds) {
  edDuration->setText(QString::number(seconds));
  udnDurationM->ShowValue(MinutesOfSeconds(IntegerValue(edDuration->text())));
}

// Padding comes last, after the spinners have been set, so 7:05:09 ends up as 07, 05 and 09.
void LimitGroup::ShowStop(const QTime& stop) {
  udnRecEndHour->ShowValue(stop.hour());
  udnRecEndMin->ShowValue(stop.minute());
  edRecEndSec->setText(PadTwoDigits(QString::number(stop.second())));
  Pad(edRecEndHour);
  Pad(edRecEndMin);
  Pad(edRecEndSec);
}

}  // namespace orvex
