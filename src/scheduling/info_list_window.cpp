/*
 * Builds a secondary window titled "Task Info Files"; its load step does nothing further.
 */
#include "scheduling/info_list_window.h"

#include "app/program.h"

namespace orvex {

frmInf::frmInf(Program& program, Forms& forms)
    : SecondaryWindow(program, QStringLiteral("frmInf")), forms_(forms) {
  setWindowTitle(tr("Task Info Files"));
}

void frmInf::frmInf_Load() {}

}  // namespace orvex
