#include "windows/scheduling/task_inventory_handlers.h"

#include <QAbstractItemModel>
#include <QListWidget>

#include "windows/app/forms.h"
#include "program/program.h"
#include "platform/clock.h"
#include "windows/scheduling/info_list_window.h"
#include "rules/scheduling/task_inventory.h"
#include "windows/scheduling/task_list_window.h"

namespace orvex {

namespace {

QStringList ListTexts(const QListWidget& list) {
  QStringList texts;
  texts.reserve(list.count());
  for (int row = 0; row < list.count(); ++row) texts << list.item(row)->text();
  return texts;
}

void ShowList(QListWidget& list, const QStringList& texts) {
  if (ListTexts(list) == texts) return;
  list.clear();
  list.addItems(texts);
}

// Notes any change of the list box that this code did not make, so that the next reading
// restores the folder's list even though the folder itself has not changed.
void NoteOutsideEdits(JobInventory& inventory, QListWidget& list) {
  QAbstractItemModel* model = list.model();
  if (inventory.shownModel == model) return;
  inventory.shownModel = model;
  const auto edited = [&inventory] { inventory.shownEdited = true; };
  QObject::connect(model, &QAbstractItemModel::rowsInserted, &list, edited);
  QObject::connect(model, &QAbstractItemModel::rowsRemoved, &list, edited);
  QObject::connect(model, &QAbstractItemModel::rowsMoved, &list, edited);
  QObject::connect(model, &QAbstractItemModel::dataChanged, &list, edited);
  QObject::connect(model, &QAbstractItemModel::modelReset, &list, edited);
  QObject::connect(model, &QAbstractItemModel::layoutChanged, &list, edited);
  inventory.shownEdited = true;
}

}  // namespace

// The main timer asks every second. The folder is listed only when the system has reported a
// change in it (or no watch can be had), and the list box is rewritten only when the list
// differs, so that the user's selection and scroll position stay.
void ReadTaskJobs(Program& program, Forms& forms) {
  JobInventory& inventory = program.jobInventory;
  QListWidget& list = *forms.tasks->lbTasks;
  NoteOutsideEdits(inventory, list);
  const bool folderChanged = inventory.watch.TakeChange();
  if (!folderChanged && !inventory.shownEdited) return;

  QStringList jobs = ReadTaskJobs(program.paths.TaskFolder());
  if (jobs != inventory.jobs) {
    inventory.jobs = std::move(jobs);
    ++inventory.revision;
  }
  ShowList(list, inventory.jobs);
  inventory.shownEdited = false;
}

void FindNextRecordings(Program& program, Forms&) {
  JobInventory& inventory = program.jobInventory;
  program.nextRecording =
      inventory.next.Update(inventory.jobs, inventory.revision, program.services.clock.Now());
}

void ReadTaskInfos(Program& program, Forms& forms) {
  const QStringList infoList =
      ReadTaskInfos(program.paths.InfoFolder, program.tasks, [&](const auto& readFile) {
        const MainTimerPause pause(program);
        readFile();
      });
  forms.inf->lbInf->clear();
  forms.inf->lbInf->addItems(infoList);
}

}  // namespace orvex
