#include "windows/scheduling/task_list_window.h"

#include <QListWidget>
#include <QVBoxLayout>

#include "program/program.h"
#include "widgets/system_colours.h"
#include "widgets/twips.h"

namespace orvex {

frmtasks::frmtasks(Program& program, Forms& forms)
    : SecondaryWindow(program, QStringLiteral("frmtasks")), forms_(forms) {
  setWindowTitle(QStringLiteral("Scheduled Tasks"));
  lbTasks = new QListWidget(this);
  lbTasks->setObjectName(QStringLiteral("lbTasks"));
  // The list box always fills the client area.
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(lbTasks);
}

void frmtasks::frmtasks_Load() {
  UseSystemTextColour(*this);
  RestoreWindowPlacement(*this, program_.settings,
                         {Key::PosLeft4, Key::PosTop4, Key::PosWidth4, Key::PosHeight4});
}

}  // namespace orvex
