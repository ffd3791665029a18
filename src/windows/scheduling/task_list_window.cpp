/*
 * Shows the program's job list and info list, each in a window filled by one list box. The shared
 * base builds the box and restores colour and placement on load. Each derived window copies its
 * list from program_.scheduling once when built, then refills it on the matching change event and
 * comes to the front on the matching request event.
 */
#include "windows/scheduling/task_list_window.h"

#include <QListWidget>
#include <QVBoxLayout>

#include "program/program.h"
#include "widgets/system_colours.h"

namespace orvex {

ListWindow::ListWindow(Program& program, const QString& objectName, const QString& title,
                       const QString& listName, std::optional<PlacementKeys> placement)
    : SecondaryWindow(program, objectName, placement) {
  setWindowTitle(title);
  // Has to be set in this constructor: lbTasks and lbInf copy the pointer as soon as the base part
  // is built.
  list_ = new QListWidget(this);
  list_->setObjectName(listName);
  // The list box always fills the client area.
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(list_);
}

void ListWindow::LoadListWindow(const Settings& settings) {
  UseSystemTextColour(*this);
  RestorePlacement(settings);
}

frmtasks::frmtasks(Program& program)
    : ListWindow(program, QStringLiteral("frmtasks"), QStringLiteral("Scheduled Tasks"),
                 QStringLiteral("lbTasks"),
                 PlacementKeys{Key::TasksPosLeft, Key::TasksPosTop, Key::TasksPosWidth,
                               Key::TasksPosHeight}) {
  // Made when first shown, it starts with the list as it stands.
  lbTasks->addItems(program_.scheduling.jobList);
  // Passing this as context ends the connection with the window. The box is cleared first because
  // addItems appends.
  connect(&program_.events, &ProgramEvents::JobListChanged, this, [this] {
    lbTasks->clear();
    lbTasks->addItems(program_.scheduling.jobList);
  });
  connect(&program_.events, &ProgramEvents::JobListWindowRequested, this,
          &SecondaryWindow::ShowInFront);
}

frmInf::frmInf(Program& program)
    : ListWindow(program, QStringLiteral("frmInf"), QStringLiteral("frm1"), QStringLiteral("lbInf"),
                 std::nullopt) {
  lbInf->addItems(program_.scheduling.infoList);
  connect(&program_.events, &ProgramEvents::InfoListChanged, this, [this] {
    lbInf->clear();
    lbInf->addItems(program_.scheduling.infoList);
  });
  connect(&program_.events, &ProgramEvents::InfoListWindowRequested, this,
          &SecondaryWindow::ShowInFront);
}

}  // namespace orvex
