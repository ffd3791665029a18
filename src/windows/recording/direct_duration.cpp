/*
 * Steps the minutes field, derives the seconds field from it and moves the recorder's planned end
 * to match.
 */
#include "windows/recording/direct_duration.h"

#include <QLineEdit>

#include "windows/app/main_window.h"
#include "core/numbers.h"
#include "program/program.h"
#include "rules/recording/command_line.h"
#include "rules/recording/direct_duration_steps.h"

namespace orvex {

void StepDirectDuration(Program& program, frmmain& main) {
  const double minutes = NumberValue(main.edDurationMDirect->text());
  main.edDurationMDirect->setText(QString::number(NextDirectDurationMinutes(minutes)));
  // Works from the text now in the minutes field: 90 there gives 5400 here.
  main.edDurationDirect->setText(
      QString::number(IntegerValue(main.edDurationMDirect->text()) * 60));
  RecorderState& recorder = program.recorder;
  // Counted from the recording's start, not from now.
  recorder.RecEnd = RecordingEnd(recorder.RecStart, IntegerValue(main.edDurationDirect->text()));
}

}  // namespace orvex
