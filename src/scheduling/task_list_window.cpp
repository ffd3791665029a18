/*
 * Builds the task list window and, in its load step, restores its placement from the settings.
 */
#include "scheduling/task_list_window.h"

#include "app/program.h"
#include "widgets/twips.h"

namespace orvex {

frmtasks::frmtasks(Program& program, Forms& forms)
    : SecondaryWindow(program, QStringLiteral("frmtasks")), forms_(forms) {
  setWindowTitle(tr("Task List"));
}

void frmtasks::frmtasks_Load() {
  // These four keys hold this window's left, top, width and height.
  RestoreWindowPlacement(*this, program_.settings,
                         {Key::PosLeft4, Key::PosTop4, Key::PosWidth4, Key::PosHeight4});
}

}  // namespace orvex
