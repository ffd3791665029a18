#include "windows/scheduling/task_inventory_handlers.h"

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

// The main timer rereads the job list every second: an unchanged list is left as it is, so
// the user's selection and scroll position stay and no second is spent rebuilding it.
void ShowList(QListWidget& list, const QStringList& texts) {
  if (ListTexts(list) == texts) return;
  list.clear();
  list.addItems(texts);
}

}  // namespace

void ReadTaskJobs(Program& program, Forms& forms) {
  ShowList(*forms.tasks->lbTasks, ReadTaskJobs(program.paths.TaskFolder()));
}

void FindNextRecordings(Program& program, Forms& forms) {
  program.nextRecording =
      FindNextRecordings(ListTexts(*forms.tasks->lbTasks), program.services.clock.Now());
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
