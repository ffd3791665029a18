#include "windows/panel/display_window.h"

#include "program/program.h"
#include "widgets/system_colours.h"
#include "widgets/twips.h"

namespace orvex {

frmext::frmext(Program& program)
    : SecondaryWindow(program, QStringLiteral("frmext"),
                      PlacementKeys{Key::PosLeft2, Key::PosTop2}) {
  setWindowFlag(Qt::Tool);
  setWindowTitle(tr("Orvex Start"));
}

void frmext::frmext_Load() {
  UseSystemTextColour(*this);
  RestorePlacement();
}

}  // namespace orvex
