#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>

#include "core/numbers.h"
#include "platform/dialogs.h"
#include "program/program.h"
#include "rules/scheduling/recurrence.h"
#include "widgets/up_down.h"
#include "windows/recording/what_to_record_frame.h"
#include "windows/scheduling/job_handlers.h"
#include "windows/scheduling/schedule_frame.h"
#include "windows/scheduling/task_inventory_handlers.h"

namespace orvex {

namespace {

RepeatKind SelectedKind(const ScheduleFrame& window) {
  if (window.optDaily->isChecked()) return RepeatKind::Daily;
  if (window.optWeekly->isChecked()) return RepeatKind::Weekly;
  if (window.optMonthly->isChecked()) return RepeatKind::Monthly;
  return RepeatKind::Once;
}

std::array<QCheckBox*, 7> WeekdayBoxes(const ScheduleFrame& window) {
  return {window.chkMonday, window.chkTuesday,  window.chkWednesday, window.chkThursday,
          window.chkFriday, window.chkSaturday, window.chkSunday};
}

MainTaskFields FieldsOf(const WhatToRecordFrame& what, const ScheduleFrame& window) {
  MainTaskFields fields;
  fields.profileText = what.cbProfile->currentText();
  fields.profileIndex = what.cbProfile->currentIndex();
  fields.sourceIndex = what.cbSource->currentIndex();
  fields.channelText = what.cbChannel->currentText();
  fields.channelIndex = what.cbChannel->currentIndex();
  fields.fileName = what.edFilename->text();
  fields.hour = window.edHour->text();
  fields.minute = window.edMin->text();
  fields.duration = window.limit.edDuration->text();
  fields.addBefore = window.edAddBefore->text();
  fields.addAfter = window.edAddAfter->text();
  return fields;
}

// Refusals that every occurrence of the series would meet again. The start date was checked
// before the series began, and every occurrence from it exists.
bool RefusesWholeSeries(JobFailure failure) {
  return failure == JobFailure::UnsafeName || failure == JobFailure::ChannelNotPassable ||
         failure == JobFailure::InvalidStartTime || failure == JobFailure::NoLength;
}

}  // namespace

void ScheduleFrame::ConnectRecurrence() {
  // Click comes for the option that becomes selected, also when the program selects it.
  for (QRadioButton* option : {optOnce, optDaily, optWeekly, optMonthly}) {
    connect(option, &QRadioButton::toggled, this, [this](bool selected) {
      if (selected) UpdateRepeatControls();
    });
  }
  // The spinner writes its value into the field, which brings the preview along.
  connect(edRecurringNumber, &QLineEdit::textChanged, this, &ScheduleFrame::UpdateRepeatDates);
}

void ScheduleFrame::UpdateRepeatControls() {
  const bool daily = optDaily->isChecked();
  for (QCheckBox* box : WeekdayBoxes(*this)) box->setEnabled(daily);
  // The spinner follows its field, so a disabled number cannot be stepped.
  const bool series = !optOnce->isChecked();
  edRecurringNumber->setEnabled(series);
  udnRecurringNumber->setEnabled(series);
  UpdateRepeatDates();
}

void ScheduleFrame::UpdateRepeatDates() {
  const std::optional<RepeatPreview> preview =
      PreviewRepeatDates(edDay->text(), edMonth->text(), edYear->text(), SelectedKind(*this),
                         edRecurringNumber->text());
  if (!preview) return;
  lblFirstDay->setText(preview->firstDay);
  lblFirstMonth->setText(preview->firstMonth);
  lblFirstYear->setText(preview->firstYear);
  lblLastDay->setText(preview->lastDay);
  lblLastMonth->setText(preview->lastMonth);
  lblLastYear->setText(preview->lastYear);
}

void ScheduleFrame::AddTaskFromMain(bool withAdditionalTime) {
  platform::Dialogs& dialogs = program_.services.dialogs;
  // A date that does not exist makes no job at all, so it is refused before the question.
  const std::optional<QDate> start =
      SeriesStartDate(edDay->text(), edMonth->text(), edYear->text());
  if (!start) {
    dialogs.MessageBox(window(), kInvalidStartDateMessage);
    return;
  }
  const RepeatKind kind = SelectedKind(*this);
  if (kind != RepeatKind::Once &&
      dialogs.MessageBox(window(), SeriesQuestion()) != platform::MessageAnswer::Yes) {
    return;
  }

  RepeatRule rule;
  rule.kind = kind;
  rule.count = kind == RepeatKind::Once ? 1 : IntegerValue(edRecurringNumber->text());
  const std::array<QCheckBox*, 7> weekdays = WeekdayBoxes(*this);
  for (std::size_t day = 0; day < weekdays.size(); ++day) {
    rule.weekdays[day] = weekdays[day]->isChecked();
  }

  const MainTaskFields fields = FieldsOf(what_, *this);
  const QList<QDate> dates = SeriesDates(*start, rule);
  for (int index = 0; index < dates.size(); ++index) {
    const SeriesPlace place{index + 1, static_cast<int>(dates.size())};
    const std::optional<JobFailure> refusal = AddJob(
        program_, window(), JobRequestForOccurrence(fields, dates[index], withAdditionalTime),
        kOriginMainWindow, withAdditionalTime, place);
    ReadTaskInfos(program_);
    emit program_.events.FavouritesRebuildRequested();
    // The other checks can pass on a later occurrence and show their message once per
    // occurrence; a bad name, time or length would fail on every one of them.
    if (refusal && RefusesWholeSeries(*refusal)) return;
  }
}

}  // namespace orvex
