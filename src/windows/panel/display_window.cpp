#include "windows/panel/display_window.h"

#include "program/program.h"
#include "widgets/system_colours.h"
#include "widgets/twips.h"

namespace orvex {

frmext::frmext(Program& program, Forms& forms)
    : SecondaryWindow(program, QStringLiteral("frmext")), forms_(forms) {
  setWindowFlag(Qt::Tool);
  setWindowTitle(tr("Orvex Start"));
}

void frmext::frmext_Load() {
  UseSystemTextColour(*this);
  RestoreWindowPlacement(*this, program_.settings, {Key::PosLeft2, Key::PosTop2, {}, {}});
}

}  // namespace orvex
