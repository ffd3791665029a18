/*
 * Keeps the main window's date, time, stop and duration fields in step with each other. A changed
 * text first gets its leading zeros, which fires the change signal again, and the nested run then
 * recalculates the dependent fields. The checked radio button gives the direction: in stop mode
 * the duration is calculated, in duration mode the stop time, so a write to the calculated side
 * does not calculate back. The scheduled fields count from the entered start time, their Direct
 * counterparts from the clock. Seconds and minutes of a duration are linked by key and mouse
 * release instead of by text changes.
 */
#include <QCalendarWidget>
#include <QCheckBox>
#include <QEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <functional>

#include "windows/app/main_window.h"
#include "core/numbers.h"
#include "program/program.h"
#include "platform/clock.h"
#include "rules/recording/time_fields.h"
#include "widgets/up_down.h"

namespace orvex {

namespace {

// The focus and key-release events of one field.
class FieldEvents final : public QObject {
 public:
  // The field is the parent and deletes this object, so callers can create one with new and keep
  // no pointer. An empty function means that the event is ignored.
  FieldEvents(QLineEdit* field, std::function<void()> gotFocus, std::function<void()> lostFocus,
              std::function<void()> keyUp)
      : QObject(field),
        gotFocus_(std::move(gotFocus)),
        lostFocus_(std::move(lostFocus)),
        keyUp_(std::move(keyUp)) {
    field->installEventFilter(this);
  }

  // A filter runs before the field handles the event itself; returning false lets the field go on
  // to do so.
  bool eventFilter(QObject*, QEvent* event) override {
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
    return false;
  }

 private:
  std::function<void()> gotFocus_;
  std::function<void()> lostFocus_;
  std::function<void()> keyUp_;
};

// No real length is negative. The value is resolved when the selection is made, so it covers the
// text as it is then.
constexpr int kWholeText = -1;

// Typing then replaces the selection. The click that gave the focus places the cursor after the
// focus event, so the selection is made once that click has been handled.
void SelectOnFocus(QLineEdit* field, int length) {
  // With the field as context the call is dropped if the field is deleted first. The focus is
  // checked again because it may have moved on in the meantime.
  QTimer::singleShot(0, field, [field, length] {
    if (!field->hasFocus()) return;
    field->setSelection(0, length == kWholeText ? field->text().size() : length);
  });
}

// True when the text changed: the field's own change handler has then run already.
bool Pad(QLineEdit* field) {
  // Padding stops by itself: setText runs the change handler at once, that handler pads again,
  // finds nothing to change and gets false, which tells it to carry on with its own work.
  const QString padded = PadTwoDigits(field->text());
  if (padded == field->text()) return false;
  field->setText(padded);
  return true;
}

// A change typed into the field is left alone until the field loses the focus; one made by a
// spinner or by the program gets its leading zeros at once, focused or not.
bool PadUnlessTyped(QLineEdit* field, const UpDown* spinner) {
  // Focus alone does not prove typing, since a spinner can write into the field that has the
  // focus. Without a spinner, a change in the focused field counts as typed.
  const bool typed = field->hasFocus() && (spinner == nullptr || !spinner->WritingBuddy());
  return !typed && Pad(field);
}

// The minutes field's number as seconds; a large number gives a large text, not an overflow.
QString SecondsOfMinutes(const QString& minutes) {
  // For example, "90" becomes "5400". The LL makes the product 64 bits wide.
  return QString::number(60LL * IntegerValue(minutes));
}

// The ampersand makes R the button's shortcut key.
QString RecordCaption(const QString& minutes) {
  return QStringLiteral("&Record ") + minutes + QStringLiteral(" minutes");
}

// The seconds come as text because the start time has no field for them; its callers pass "00".
ClockFields Fields(const QLineEdit* hour, const QLineEdit* minute, const QString& second) {
  return {hour->text(), minute->text(), second};
}

// Drops the milliseconds, so that the current time is compared with a stop time in the same whole
// seconds.
QTime WholeSeconds(const QTime& time) { return QTime(time.hour(), time.minute(), time.second()); }

// Choosing another option toggles two buttons, one off and one on; reacting to the "on" alone runs
// the handler once. The handler is copied into the connection, which outlives this call.
void OnToggledOn(QRadioButton* option, const std::function<void()>& handler) {
  QObject::connect(option, &QRadioButton::toggled, option, [handler](bool on) {
    if (on) handler();
  });
}

}  // namespace

// Call this once, after the widgets exist: a second call would add a second set of connections and
// event filters, and each handler would run twice. The handlers also run for texts set by the
// program.
void frmmain::ConnectTimeFieldHandlers() {
  const auto onChange = [](QLineEdit* field, std::function<void()> handler) {
    connect(field, &QLineEdit::textChanged, field, [handler] { handler(); });
  };
  // The inner lambdas outlive this function, so they capture by value.
  const auto twoDigitField = [&](QLineEdit* field, UpDown* spinner, std::function<void()> after) {
    onChange(field, [field, spinner, after] {
      // If a spinner writes "7", this call sets "07", the nested change handler runs after() with
      // the padded text, and returning here keeps after() from running a second time.
      if (PadUnlessTyped(field, spinner)) return;
      after();
    });
    new FieldEvents(
        field, [field] { SelectOnFocus(field, 2); }, [field] { Pad(field); }, nullptr);
  };

  // Start date and time.
  for (const auto& [field, spinner] :
       {std::pair{edDay, udnDay}, std::pair{edMonth, udnMonth}, std::pair{edYear, udnYear}}) {
    twoDigitField(field, spinner, [this] { UpdateRepeatDates(); });
  }
  for (const auto& [field, spinner] : {std::pair{edHour, udnHour}, std::pair{edMin, udnMin}}) {
    twoDigitField(field, spinner, [this] {
      // With a fixed stop time a new start changes the duration; with a fixed duration it moves
      // the stop.
      if (optRecStopAt->isChecked()) {
        DurationFromStop();
      } else {
        StopFromDuration();
      }
    });
  }

  // Stop times.
  const auto scheduledStopChanged = [this] {
    // StopFromDuration writes these same fields, so in duration mode their changes must not
    // calculate a duration back.
    if (optRecStopAt->isChecked()) DurationFromStop();
  };
  twoDigitField(edRecEndHour, udnRecEndHour, scheduledStopChanged);
  twoDigitField(edRecEndMin, udnRecEndMin, scheduledStopChanged);
  // The seconds have no spinner, hence the null and the separate wiring.
  onChange(edRecEndSec, [this, scheduledStopChanged] {
    if (PadUnlessTyped(edRecEndSec, nullptr)) return;
    scheduledStopChanged();
  });
  const auto directStopChanged = [this] {
    if (optRecStopAtDirect->isChecked()) DurationFromStopDirect();
  };
  twoDigitField(edRecEndHourDirect, udnRecEndHourDirect, directStopChanged);
  twoDigitField(edRecEndMinDirect, udnRecEndMinDirect, directStopChanged);

  // Durations in seconds and minutes: each follows the other once a key is released.
  onChange(edDuration, [this] {
    if (optRecDuration->isChecked()) StopFromDuration();
  });
  // Linked on key release, because minutes written back on each text change would turn a typed 90
  // seconds into a multiple of 60.
  new FieldEvents(
      edDuration, [this] { SelectOnFocus(edDuration, kWholeText); }, nullptr,
      [this] { udnDurationM->ShowValue(MinutesOfSeconds(IntegerValue(edDuration->text()))); });
  onChange(edDurationDirect, [this] {
    if (optRecDurationDirect->isChecked()) StopFromDurationDirect();
  });
  new FieldEvents(
      edDurationDirect, [this] { SelectOnFocus(edDurationDirect, kWholeText); }, nullptr,
      [this] {
        udnDurationMDirect->ShowValue(MinutesOfSeconds(IntegerValue(edDurationDirect->text())));
      });
  // Writing the seconds runs their change handler, which moves the stop time in duration mode.
  new FieldEvents(
      edDurationM, [this] { SelectOnFocus(edDurationM, kWholeText); }, nullptr,
      [this] { edDuration->setText(SecondsOfMinutes(edDurationM->text())); });
  onChange(edDurationMDirect,
           [this] { cmdStart->setText(RecordCaption(edDurationMDirect->text())); });
  new FieldEvents(
      edDurationMDirect, [this] { SelectOnFocus(edDurationMDirect, kWholeText); }, nullptr,
      [this] { edDurationDirect->setText(SecondsOfMinutes(edDurationMDirect->text())); });

  // Extra minutes: a single digit gets its leading zero even while it is being typed.
  for (QLineEdit* field : {edAddBefore, edAddAfter}) {
    // "5" becomes "05"; the nested change then sees two characters and stops. An empty field is
    // left empty, so it can be cleared.
    onChange(field, [field] {
      if (field->text().size() == 1) field->setText(QLatin1Char('0') + field->text());
    });
    new FieldEvents(
        field, [field] { SelectOnFocus(field, kWholeText); }, [field] { Pad(field); }, nullptr);
  }

  // Spinners.
  for (UpDown* spinner : {udnDay, udnMonth, udnYear, udnHour, udnMin, udnRecEndHour, udnRecEndMin,
                          udnRecEndHourDirect, udnRecEndMinDirect}) {
    // The limits are read at each change, so a range set later applies too. The two duration
    // spinners are not in this list and do not wrap.
    connect(spinner, &UpDown::Change, spinner, [spinner] {
      spinner->setValue(WrapSpinner(spinner->value(), spinner->minimum(), spinner->maximum()));
    });
  }
  connect(udnDurationM, &UpDown::MouseUp, this,
          [this] { edDuration->setText(SecondsOfMinutes(edDurationM->text())); });
  // While the button is held the caption follows each step through Change; the seconds, and with
  // them the stop time, are written once on release.
  connect(udnDurationMDirect, &UpDown::MouseUp, this, [this] {
    edDurationDirect->setText(QString::number(60LL * udnDurationMDirect->value()));
  });
  connect(udnDurationMDirect, &UpDown::Change, this, [this] {
    cmdStart->setText(RecordCaption(QString::number(udnDurationMDirect->value())));
  });
  // Sets the first caption, before any change signal has come.
  cmdStart->setText(RecordCaption(QString::number(udnDurationMDirect->value())));

  // Duration or stop time.
  for (QRadioButton* option :
       {optRecStopAt, optRecDuration, optRecStopAtDirect, optRecDurationDirect}) {
    OnToggledOn(option, [this] { UpdateStopMode(); });
  }

  connect(cmdMonth, &QPushButton::clicked, this, &frmmain::cmdMonth_Click);
  connect(mv1, &QCalendarWidget::clicked, this, &frmmain::mv1_DateClick);
}

// The spinners follow their fields, so that a disabled field cannot be changed by its spinner.
void frmmain::UpdateStopMode() {
  // Both option groups are set again whichever button was switched on. The casts give the mixed
  // widget types one common type for the list.
  const bool duration = optRecDuration->isChecked();
  for (QWidget* widget : {static_cast<QWidget*>(edDurationM), static_cast<QWidget*>(udnDurationM),
                          static_cast<QWidget*>(edDuration)}) {
    widget->setEnabled(duration);
  }
  for (QWidget* widget :
       {static_cast<QWidget*>(edRecEndHour), static_cast<QWidget*>(udnRecEndHour),
        static_cast<QWidget*>(edRecEndMin), static_cast<QWidget*>(udnRecEndMin)}) {
    widget->setEnabled(!duration);
  }
  // In stop mode this clears seconds left by a calculated stop time; if the text changes, its
  // handler recalculates the duration.
  edRecEndSec->setText(QStringLiteral("00"));

  const bool durationDirect = optRecDurationDirect->isChecked();
  for (QWidget* widget :
       {static_cast<QWidget*>(edDurationMDirect), static_cast<QWidget*>(udnDurationMDirect),
        static_cast<QWidget*>(edDurationDirect)}) {
    widget->setEnabled(durationDirect);
  }
  for (QWidget* widget :
       {static_cast<QWidget*>(edRecEndHourDirect), static_cast<QWidget*>(udnRecEndHourDirect),
        static_cast<QWidget*>(edRecEndMinDirect), static_cast<QWidget*>(udnRecEndMinDirect)}) {
    widget->setEnabled(!durationDirect);
  }
  edRecEndSecDirect->setText(QStringLiteral("00"));
}

void frmmain::DurationFromStop() {
  // The qualifier is needed: the member function of the same name would hide the free one.
  const std::optional<int> seconds =
      orvex::DurationFromStop(Fields(edHour, edMin, QStringLiteral("00")),
                              Fields(edRecEndHour, edRecEndMin, edRecEndSec->text()));
  // Without a usable start or stop the duration keeps its last value.
  if (!seconds) return;
  edDuration->setText(QString::number(*seconds));
  udnDurationM->ShowValue(MinutesOfSeconds(IntegerValue(edDuration->text())));
}

// Like DurationFromStop, but counted from the clock instead of from the start fields.
void frmmain::DurationFromNowToStop() {
  const std::optional<QTime> stop =
      TimeOfDay(Fields(edRecEndHour, edRecEndMin, edRecEndSec->text()));
  if (!stop) return;
  const QTime now = WholeSeconds(program_.services.clock.Now().time());
  edDuration->setText(QString::number(SecondsUntilNext(now, *stop)));
  udnDurationM->ShowValue(MinutesOfSeconds(IntegerValue(edDuration->text())));
}

void frmmain::StopFromDuration() {
  const std::optional<QTime> stop =
      orvex::StopFromDuration(Fields(edHour, edMin, QStringLiteral("00")), edDuration->text());
  if (!stop) return;
  udnRecEndHour->ShowValue(stop->hour());
  udnRecEndMin->ShowValue(stop->minute());
  edRecEndSec->setText(PadTwoDigits(QString::number(stop->second())));
  // Pad ignores the focus, so a field the user is in gets its zeros here as well, which its change
  // handler may refuse.
  Pad(edRecEndHour);
  Pad(edRecEndMin);
  Pad(edRecEndSec);
}

void frmmain::DurationFromStopDirect() {
  const std::optional<QTime> stop =
      TimeOfDay(Fields(edRecEndHourDirect, edRecEndMinDirect, edRecEndSecDirect->text()));
  if (!stop) return;
  const QTime now = WholeSeconds(program_.services.clock.Now().time());
  edDurationDirect->setText(QString::number(SecondsUntilNext(now, *stop)));
  udnDurationMDirect->ShowValue(MinutesOfSeconds(IntegerValue(edDurationDirect->text())));
}

void frmmain::StopFromDurationDirect() {
  // The seconds are added to date and time together and the date is then dropped, so passing
  // midnight works: 23:50:00 plus 1200 seconds gives 00:10:00.
  const QTime stop =
      program_.services.clock.Now().addSecs(IntegerValue(edDurationDirect->text())).time();
  udnRecEndHourDirect->ShowValue(stop.hour());
  udnRecEndMinDirect->ShowValue(stop.minute());
  edRecEndSecDirect->setText(PadTwoDigits(QString::number(stop.second())));
  Pad(edRecEndHourDirect);
  Pad(edRecEndMinDirect);
  Pad(edRecEndSecDirect);
}

void frmmain::cmdMonth_Click() {
  bool dayOk = false;
  bool monthOk = false;
  bool yearOk = false;
  const int day = edDay->text().trimmed().toInt(&dayOk);
  const int month = edMonth->text().trimmed().toInt(&monthOk);
  // The field holds the two-digit year that mv1_DateClick writes: "25" is read as 2025.
  const int year = (QStringLiteral("20") + edYear->text().trimmed()).toInt(&yearOk);
  const QDate date(year, month, day);
  // Fields that give no real date, such as 31 in February, leave the calendar's selection as it
  // was.
  if (dayOk && monthOk && yearOk && date.isValid()) mv1->setSelectedDate(date);

  // Over the button, kept inside the window.
  mv1->resize(mv1->sizeHint());
  QPoint corner = cmdMonth->mapTo(this, QPoint(0, 0));
  // In a window 800 wide with a calendar 300 wide, a button at 650 gives 500. The outer max comes
  // last, so a calendar larger than the window starts at 0 and not at a negative position.
  corner.setX(std::max(0, std::min(corner.x(), width() - mv1->width())));
  corner.setY(std::max(0, std::min(corner.y(), height() - mv1->height())));
  mv1->move(corner);
  mv1->raise();
  mv1->show();
}

void frmmain::mv1_DateClick(const QDate& date) {
  // Each setText that changes a field runs UpdateRepeatDates, so it can meet a mixed date on the
  // way: going from 31 January to 28 February, the month is already 02 while the day is still 31.
  edYear->setText(date.toString(QStringLiteral("yy")));
  edMonth->setText(date.toString(QStringLiteral("MM")));
  edDay->setText(date.toString(QStringLiteral("dd")));
  mv1->hide();
}

}  // namespace orvex
