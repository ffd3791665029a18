/*
 * Connects the main window's list buttons and the guide copy event to their handlers; each button
 * refreshes its list before asking for the window.
 */
#include <QPushButton>

#include "program/program.h"
#include "windows/app/main_window.h"
#include "windows/scheduling/task_inventory_handlers.h"

namespace orvex {

void frmmain::ConnectTaskListHandlers() {
  connect(cmdTaskList, &QPushButton::clicked, this, &frmmain::cmdTaskList_Click);
  connect(cmdInfList, &QPushButton::clicked, this, &frmmain::cmdInfList_Click);
  connect(&program_.events, &ProgramEvents::GuideProgrammeCopied, this,
          &frmmain::CopyGuideProgramme);
}

void frmmain::cmdTaskList_Click() {
  // Forces a new listing of the folder, even without a reported change.
  RereadTaskJobs(program_);
  emit program_.events.JobListWindowRequested();
}

void frmmain::cmdInfList_Click() {
  ReadTaskInfos(program_);
  emit program_.events.InfoListWindowRequested();
}

}  // namespace orvex
