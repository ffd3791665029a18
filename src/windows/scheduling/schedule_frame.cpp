/*
 * Builds the form for a scheduled task and keeps its start, length and stop time in step. A change
 * of the start hour or minute recalculates either the length or the stop time, depending on
 * whether "stop at" is chosen; a change of the date refreshes the first and last dates of the
 * series. The calendar and a copied guide programme write into the same edit fields, so their
 * values take the path of typed ones. The two list buttons refresh their data before they ask for
 * a window.
 */
#include "windows/scheduling/schedule_frame.h"

#include <QCalendarWidget>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <algorithm>

#include "core/numbers.h"
#include "platform/clock.h"
#include "program/program.h"
#include "rules/recording/time_fields.h"
#include "rules/scheduling/guide_copy.h"
#include "widgets/toolbar_icons.h"
#include "widgets/up_down.h"
#include "windows/common/form_pieces.h"
#include "windows/recording/field_events.h"
#include "windows/recording/what_to_record_frame.h"
#include "windows/scheduling/task_inventory_handlers.h"

namespace orvex {

namespace {

// Three digits, which is why edRecurringNumber is given one character more than the date and time
// fields.
constexpr int kMaxOccurrences = 999;

}  // namespace

ScheduleFrame::ScheduleFrame(Program& program, WhatToRecordFrame& what)
    : QGroupBox(tr("Schedule a task")),
      limit("", {"lbl19", "lbl20", "lbl21", "lbl22"}),
      program_(program),
      what_(what) {
  setObjectName(QStringLiteral("fr9"));
  // Has to come first: the control pointers are null until then, and the layout, the connections
  // and the bound options all use them.
  CreateControls();
  LayOut();
  ConnectTimeFields();
  ConnectRecurrence();

  connect(cmdTaskList, &QPushButton::clicked, this, &ScheduleFrame::cmdTaskList_Click);
  connect(cmdInfList, &QPushButton::clicked, this, &ScheduleFrame::cmdInfList_Click);
  connect(&program_.events, &ProgramEvents::GuideProgrammeCopied, this,
          &ScheduleFrame::CopyGuideProgramme);

  // The options are given functions, not values: each call reads what the control shows at that
  // moment. They capture this frame, so they may be called only while it exists.
  Options& options = program_.options;
  options.ExitModeSched.Bind([this] { return cbExitModeSched->currentIndex(); });
  options.AddBefore.Bind([this] { return edAddBefore->text(); });
  options.AddAfter.Bind([this] { return edAddAfter->text(); });
}

void ScheduleFrame::CreateControls() {
  // Start of a task. Each spinner runs one past the valid values on both sides (sentinels).
  edDay = NumberField("edDay", kTwoDigitChars);
  udnDay = Spinner("udnDay", kDaySpinner, edDay);
  edMonth = NumberField("edMonth", kTwoDigitChars);
  udnMonth = Spinner("udnMonth", kMonthSpinner, edMonth);
  edYear = NumberField("edYear", kTwoDigitChars);
  udnYear = Spinner("udnYear", kYearSpinner, edYear);
  edHour = NumberField("edHour", kTwoDigitChars);
  udnHour = Spinner("udnHour", kHourSpinner, edHour);
  edMin = NumberField("edMin", kTwoDigitChars);
  udnMin = Spinner("udnMin", kMinuteSpinner, edMin);
  cmdMonth = Named(new QPushButton(tr("Calendar...")), "cmdMonth");

  edAddBefore = NumberField("edAddBefore", kTwoDigitChars);
  // Zero extra minutes is a real value, so the range starts there without a sentinel, and
  // ConnectTimeFields leaves both margin spinners out of WrapAround.
  udnAddBefore = Spinner("udnAddBefore", 0, kMaxMinutesSpinner, edAddBefore);
  edAddAfter = NumberField("edAddAfter", kTwoDigitChars);
  udnAddAfter = Spinner("udnAddAfter", 0, kMaxMinutesSpinner, edAddAfter);

  cbExitModeSched = Named(new QComboBox, "cbExitModeSched");
  cmdTaskList = Named(new QPushButton(tr("Task List...")), "cmdTaskList");
  cmdInfList = Named(new QPushButton(tr("Info Files...")), "cmdInfList");

  // Recurrence.
  optOnce = Named(new QRadioButton(tr("Once")), "optOnce");
  optDaily = Named(new QRadioButton(tr("Daily")), "optDaily");
  optWeekly = Named(new QRadioButton(tr("Weekly")), "optWeekly");
  optMonthly = Named(new QRadioButton(tr("Monthly")), "optMonthly");
  chkMonday = Named(new QCheckBox(tr("Mo")), "chkMonday");
  chkTuesday = Named(new QCheckBox(tr("Tu")), "chkTuesday");
  chkWednesday = Named(new QCheckBox(tr("We")), "chkWednesday");
  chkThursday = Named(new QCheckBox(tr("Th")), "chkThursday");
  chkFriday = Named(new QCheckBox(tr("Fr")), "chkFriday");
  chkSaturday = Named(new QCheckBox(tr("Sa")), "chkSaturday");
  chkSunday = Named(new QCheckBox(tr("Su")), "chkSunday");
  edRecurringNumber = NumberField("edRecurringNumber", kTwoDigitChars + 1);
  udnRecurringNumber = Spinner("udnRecurringNumber", 0, kMaxOccurrences, edRecurringNumber);
  lblFirstDay = Named(new QLabel, "lblFirstDay");
  lblFirstMonth = Named(new QLabel, "lblFirstMonth");
  lblFirstYear = Named(new QLabel, "lblFirstYear");
  lblLastDay = Named(new QLabel, "lblLastDay");
  lblLastMonth = Named(new QLabel, "lblLastMonth");
  lblLastYear = Named(new QLabel, "lblLastYear");
}

// Start, length, margins, recurrence, what follows, the task lists.
void ScheduleFrame::LayOut() {
  auto* layout = new QGridLayout(this);
  int row = 0;
  layout->addWidget(Caption("lbl14", tr("Start date:")), row, 0);
  layout->addLayout(Row({WithSpinner(edDay, udnDay), new QLabel(QStringLiteral(".")),
                         WithSpinner(edMonth, udnMonth), new QLabel(QStringLiteral(".")),
                         WithSpinner(edYear, udnYear), cmdMonth}),
                    row++, 1);
  layout->addWidget(Caption("lbl16", tr("Start time:")), row, 0);
  layout->addLayout(Row({WithSpinner(edHour, udnHour), Caption("lbl18", QStringLiteral(":")),
                         WithSpinner(edMin, udnMin)}),
                    row++, 1);
  limit.AddRows(*layout, row);
  // Leaves room for the rows that the limit group has just added itself; the step must match their
  // number, or the next caption lands on top of them.
  row += 2;
  layout->addWidget(Caption("lbl23", tr("Extra minutes:")), row, 0);
  layout->addLayout(Row({new QLabel(tr("before")), WithSpinner(edAddBefore, udnAddBefore),
                         Caption("lbl30", tr("after")), WithSpinner(edAddAfter, udnAddAfter)}),
                    row++, 1);

  // The four kinds of series share one parent, which makes them one exclusive group.
  auto* repeat = new QGroupBox(tr("Repeat"));
  auto* repeatLayout = new QGridLayout(repeat);
  repeatLayout->addLayout(Row({optOnce, optDaily, optWeekly, optMonthly}), 0, 0, 1, 2);
  repeatLayout->addLayout(
      Row({chkMonday, chkTuesday, chkWednesday, chkThursday, chkFriday, chkSaturday, chkSunday}), 1,
      0, 1, 2);
  repeatLayout->addLayout(
      Row({new QLabel(tr("Occurrences:")), WithSpinner(edRecurringNumber, udnRecurringNumber),
           new QLabel(tr("   First:")), lblFirstDay, new QLabel(QStringLiteral(".")), lblFirstMonth,
           new QLabel(QStringLiteral(".")), lblFirstYear, new QLabel(tr("   Last:")), lblLastDay,
           new QLabel(QStringLiteral(".")), lblLastMonth, new QLabel(QStringLiteral(".")),
           lblLastYear}),
      2, 0, 1, 2);
  layout->addWidget(repeat, row++, 0, 1, 2);

  layout->addWidget(Caption("lbl36", tr("After recording:")), row, 0);
  layout->addLayout(Row({cbExitModeSched}), row++, 1);
  layout->addLayout(Row({cmdTaskList, cmdInfList}), row++, 0, 1, 2);
  layout->setColumnStretch(1, 1);
  // row now stands one past the last filled row. This empty row takes the spare height, so the
  // controls stay together at the top.
  layout->setRowStretch(row, 1);
}

void ScheduleFrame::ConnectTimeFields() {
  // Start date and time.
  for (const auto& [field, spinner] :
       {std::pair{edDay, udnDay}, std::pair{edMonth, udnMonth}, std::pair{edYear, udnYear}}) {
    // The date only moves the preview of the series; the limit is worked out from the time of day
    // alone.
    TwoDigitField(field, spinner, [this] { UpdateRepeatDates(); });
  }
  for (const auto& [field, spinner] : {std::pair{edHour, udnHour}, std::pair{edMin, udnMin}}) {
    // The value the user has fixed stays and the other follows. With a start of 20:00 and a stop
    // of 21:00, moving the start to 20:30 gives 1800 seconds in stop-time mode; otherwise the 3600
    // seconds stay and the stop becomes 21:30.
    TwoDigitField(field, spinner, [this] {
      if (limit.optStopAt->isChecked()) {
        DurationFromStop();
      } else {
        StopFromDuration();
      }
    });
  }

  limit.Connect([this] { StopFromDuration(); }, [this] { DurationFromStop(); });
  // The seconds field has no spinner, hence the null. When PadUnlessTyped returns true, nothing is
  // calculated in this pass.
  OnChange(limit.edRecEndSec, [this] {
    if (PadUnlessTyped(limit.edRecEndSec, nullptr)) return;
    if (limit.optStopAt->isChecked()) DurationFromStop();
  });
  // edDuration holds seconds and edDurationM minutes; the seconds are brought up to date when the
  // mouse button is released on the spinner.
  connect(limit.udnDurationM, &UpDown::MouseUp, this,
          [this] { limit.edDuration->setText(SecondsOfMinutes(limit.edDurationM->text())); });

  // Extra minutes: a single digit gets its leading zero even while it is being typed.
  for (QLineEdit* field : {edAddBefore, edAddAfter}) {
    // Setting the text fires this handler again, but "05" has two characters, so the second pass
    // does nothing. An empty field is left empty.
    OnChange(field, [field] {
      if (field->text().size() == 1) field->setText(QLatin1Char('0') + field->text());
    });
    new FieldEvents(
        field, [field] { SelectOnFocus(field, kWholeText); }, [field] { Pad(field); }, nullptr);
  }

  // Only the spinners with sentinels at both ends belong here; the margins and the occurrences
  // start at a real zero.
  for (UpDown* spinner : {udnDay, udnMonth, udnYear, udnHour, udnMin}) WrapAround(spinner);

  connect(cmdMonth, &QPushButton::clicked, this, &ScheduleFrame::cmdMonth_Click);
}

// The calendar costs as much to build as a frame of its own and nobody sees it at start: it is
// made when first opened. It floats over the window when shown, so it stands in no layout.
void ScheduleFrame::MakeCalendar() {
  {
    // Its month arrows are the style's own pictures.
    const SkipIconTheme skip;
    // The braces end the life of skip right after the calendar is constructed, so it covers
    // nothing else.
    mv1 = Named(new QCalendarWidget(this), "mv1");
  }
  mv1->setGridVisible(true);
  mv1->setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
  mv1->setAutoFillBackground(true);
  mv1->hide();
  connect(mv1, &QCalendarWidget::clicked, this, &ScheduleFrame::mv1_DateClick);
}

void ScheduleFrame::DurationFromStop() {
  // The qualifier is needed: inside the class the plain name would find this method, which takes
  // no arguments. The start has no seconds field and counts as :00, so 20:00 to 21:00:30 gives
  // 3630. Without a result the shown length stays.
  const std::optional<int> seconds =
      orvex::DurationFromStop(Fields(edHour, edMin, QStringLiteral("00")), limit.StopFields());
  if (!seconds) return;
  limit.ShowDurationSeconds(*seconds);
}

void ScheduleFrame::DurationFromNowToStop() {
  const std::optional<QTime> stop = TimeOfDay(limit.StopFields());
  if (!stop) return;
  // Counts from the clock instead of the start fields, and to the next time the stop comes round:
  // at 23:50:00 a stop of 00:10:00 is 1200 seconds away.
  const QTime now = WholeSeconds(program_.services.clock.Now().time());
  limit.ShowDurationSeconds(SecondsUntilNext(now, *stop));
}

void ScheduleFrame::StopFromDuration() {
  // Reads the length from the seconds field, not from edDurationM, so a caller must fill
  // edDuration first. Without a result the shown stop time stays.
  const std::optional<QTime> stop = orvex::StopFromDuration(
      Fields(edHour, edMin, QStringLiteral("00")), limit.edDuration->text());
  if (!stop) return;
  limit.ShowStop(*stop);
}

void ScheduleFrame::cmdMonth_Click() {
  bool dayOk = false;
  bool monthOk = false;
  bool yearOk = false;
  const int day = edDay->text().trimmed().toInt(&dayOk);
  const int month = edMonth->text().trimmed().toInt(&monthOk);
  // The field holds two digits, so "25" becomes 2025.
  const int year = (QStringLiteral("20") + edYear->text().trimmed()).toInt(&yearOk);
  const QDate date(year, month, day);
  if (mv1 == nullptr) MakeCalendar();
  // Fields that form no date, such as 31.02, still open the calendar, with its selection
  // unchanged.
  if (dayOk && monthOk && yearOk && date.isValid()) mv1->setSelectedDate(date);

  // Over the button, kept inside the window: the calendar floats over the whole window, not
  // only this frame.
  QWidget* host = window();
  // MakeCalendar gives it this frame as parent, which would clip it to the frame. Changing the
  // parent hides the widget and hands its ownership to the window, so show() has to come
  // afterwards.
  if (mv1->parentWidget() != host) mv1->setParent(host);
  mv1->resize(mv1->sizeHint());
  QPoint corner = cmdMonth->mapTo(host, QPoint(0, 0));
  // In a window 800 wide, a calendar 300 wide for a button at 600 moves to 500. If the window is
  // narrower than the calendar the limit turns negative and 0 wins, so the top left corner stays
  // visible.
  corner.setX(std::max(0, std::min(corner.x(), host->width() - mv1->width())));
  corner.setY(std::max(0, std::min(corner.y(), host->height() - mv1->height())));
  mv1->move(corner);
  mv1->raise();
  mv1->show();
}

void ScheduleFrame::mv1_DateClick(const QDate& date) {
  // Two digits each, the form the fields use: 5 March 2025 is written as 25, 03 and 05.
  edYear->setText(date.toString(QStringLiteral("yy")));
  edMonth->setText(date.toString(QStringLiteral("MM")));
  edDay->setText(date.toString(QStringLiteral("dd")));
  mv1->hide();
}

// Each write fires the field's change event, as typing would.
void ScheduleFrame::CopyGuideProgramme(const GuideCopy& copy) {
  what_.cbSource->setCurrentIndex(0);
  // An index outside the list, such as -1, keeps the selected channel; the other fields are still
  // copied.
  if (copy.channelIndex >= 0 && copy.channelIndex < what_.cbChannel->count()) {
    what_.cbChannel->setCurrentIndex(copy.channelIndex);
  }
  what_.edFilename->setText(copy.fileName);
  edYear->setText(copy.year);
  edMonth->setText(copy.month);
  edDay->setText(copy.day);
  edHour->setText(copy.hour);
  edMin->setText(copy.minute);
  // The length must follow the hour and minute: in stop-time mode their change events have just
  // recalculated it from the old stop time. The seconds are written too, 90 minutes as 5400,
  // because StopFromDuration reads them.
  limit.udnDurationM->ShowValue(copy.durationMinutes);
  limit.edDuration->setText(QString::number(copy.durationMinutes * 60));
  StopFromDuration();
}

void ScheduleFrame::cmdTaskList_Click() {
  // Lists the folder even if no change was reported, so the job list is current before the window
  // is requested.
  RereadTaskJobs(program_);
  emit program_.events.JobListWindowRequested();
}

void ScheduleFrame::cmdInfList_Click() {
  // Fills the task table and the info list before the window is requested.
  ReadTaskInfos(program_);
  emit program_.events.InfoListWindowRequested();
}

}  // namespace orvex
