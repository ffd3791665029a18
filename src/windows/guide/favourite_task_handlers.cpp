#include <QComboBox>
#include <QThread>
#include <QTreeWidget>

#include "core/numbers.h"
#include "platform/clock.h"
#include "platform/dialogs.h"
#include "platform/files.h"
#include "platform/processes.h"
#include "program/program.h"
#include "rules/guide/fav_rows.h"
#include "rules/guide/task_print.h"
#include "rules/recording/catalogue.h"
#include "rules/scheduling/add_job.h"
#include "rules/scheduling/job_request.h"
#include "rules/scheduling/task_inventory.h"
#include "windows/guide/favourites_window.h"
#include "windows/scheduling/job_handlers.h"
#include "windows/scheduling/task_inventory_handlers.h"

namespace orvex {

namespace files = platform::files;

namespace {

// Lets the scheduler's folders settle before the list is read again.
constexpr int kRefreshPauseMs = 250;

// The job file of a row, then the info file of that job. A failure of the first (no task, the
// file already gone) leaves the info file alone.
void DeleteJobAndInfo(Program& program, const QString& jobPath) {
  if (!files::Remove(jobPath)) return;
  const std::optional<int> slot =
      FindTaskOfJob(program.scheduling.tasks, program.paths.TaskFolder(), jobPath);
  if (slot) files::Remove(program.scheduling.tasks.records[*slot].InfoPath);
}

}  // namespace

void frmFavs::AddTaskFromFavourites(bool withAdditionalTime) {
  platform::Dialogs& dialogs = program_.services.dialogs;
  const std::optional<std::array<QString, 12>> row = SelectedRow();
  if (!row) return;
  const auto& texts = *row;
  if (texts[kColType] == kTypeManual) {
    dialogs.MessageBox(this, QString(kManualTaskMessage));
    return;
  }

  const Options& options = program_.options;
  const QString oldJob = texts[kColJob];
  // Everything that can refuse the new task is asked before the old one goes, so a refusal
  // leaves the favourite scheduled as it was.
  const QString refusalNote = files::Exists(oldJob) ? QString(kOldTaskKeptNote) : QString();
  const QString channel = texts[kColChannel].trimmed();
  const int channelIndex =
      FindChannel(program_.recording.channels, options.ChannelCount(), channel);
  if (channelIndex < 0) {
    dialogs.MessageBox(this, QString(kChannelNotFoundMessage) + refusalNote);
    return;
  }

  JobRequest request;
  request.ProfileName = cbProfile2->currentText();
  request.ProfileIndex = cbProfile2->currentIndex();
  request.SourceIndex = cbSource2->currentIndex();
  request.Channel = channel;
  request.ChannelIndex = channelIndex;
  // The title as the guide gives it; the names made from it are cleaned where they are formed.
  request.ProgName = texts[kColProgram].trimmed();
  const QString& date = texts[kColDate];
  request.ProgYear = date.left(4);
  request.ProgMonth = date.mid(5, 2);
  request.ProgDay = date.mid(8, 2);
  const QString& time = texts[kColTime];
  request.ProgHour = time.left(2);
  request.ProgMinute = time.mid(3, 2);
  const long long programmeSeconds = 60LL * IntegerValue(texts[kColDuration]);
  long long limitSeconds = programmeSeconds;
  if (withAdditionalTime) {
    limitSeconds +=
        60LL * IntegerValue(options.AddBefore()) + 60LL * IntegerValue(options.AddAfter());
  }
  request.ProgSecs = QString::number(programmeSeconds);
  request.LimitSecs = QString::number(limitSeconds);

  const PlannedJob planned =
      PlanJob(program_, this, request, kOriginFavourites, withAdditionalTime, {}, refusalNote);
  if (planned.job) {
    const QString newJob = program_.paths.TaskFolder() + planned.job->jobName;
    // Only a task that was made replaces the old one; under the same names it takes the old
    // one's place itself, and a refused one leaves it as it was.
    if (MakeJob(program_, this, *planned.job) && newJob != oldJob) {
      DeleteJobAndInfo(program_, oldJob);
    }
  }
  ReadTaskInfos(program_);
  FillFavList();
}

void frmFavs::DeleteTask() {
  const std::optional<std::array<QString, 12>> row = SelectedRow();
  if (!row) return;
  platform::MessageBoxRequest question;
  question.text = QStringLiteral("Delete the task '") + (*row)[kColProgram] + QStringLiteral("'?");
  question.buttons = platform::MessageButtons::YesNo;
  question.icon = platform::MessageIcon::Question;
  if (program_.services.dialogs.MessageBox(this, question) == platform::MessageAnswer::Yes) {
    DeleteJobAndInfo(program_, (*row)[kColJob]);
  }
  ReadTaskInfos(program_);
  FillFavList();
}

void frmFavs::RefreshTasks() {
  ReadTaskInfos(program_);
  QThread::msleep(kRefreshPauseMs);
  FillFavList();
  ShowInFront();
}

void frmFavs::PrintTasks() {
  QList<std::array<QString, kFavColumnCount>> rows;
  rows.reserve(lvFavs->topLevelItemCount());
  for (int index = 0; index < lvFavs->topLevelItemCount(); ++index) {
    const QTreeWidgetItem* item = lvFavs->topLevelItem(index);
    std::array<QString, kFavColumnCount> texts;
    for (int column = 0; column < kFavColumnCount; ++column) texts[column] = item->text(column);
    rows << texts;
  }
  platform::PrintRequest job;
  job.documentName = kTaskPrintDocument;
  job.fontFamily = kTaskPrintFont;
  job.pointSize = kTaskPrintPointSize;
  job.lines = TaskPrintLines(rows, program_.services.clock.Now());
  if (!program_.services.dialogs.Print(this, job)) {
    program_.services.dialogs.MessageBox(this, QString(kUnableToPrintMessage));
  }
}

// The desktop's file manager on the scheduler's job files.
void frmFavs::ShowTaskFolder() {
  program_.services.processes.Start(QStringLiteral("xdg-open \"") + program_.paths.TaskFolder() +
                                    QLatin1Char('"'));
}

}  // namespace orvex
