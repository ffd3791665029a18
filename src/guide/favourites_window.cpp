/*
 * Titles the window when it is built, and restores its placement from four settings keys only when
 * frmFavs_Load is called.
 */
#include "guide/favourites_window.h"

#include "app/program.h"
#include "widgets/twips.h"

namespace orvex {

frmFavs::frmFavs(Program& program, Forms& forms)
    : SecondaryWindow(program, QStringLiteral("frmFavs")), forms_(forms) {
  setWindowTitle(tr("Favourites"));
}

void frmFavs::frmFavs_Load() {
  RestoreWindowPlacement(*this, program_.settings,
                         {Key::PosLeft3, Key::PosTop3, Key::PosWidth3, Key::PosHeight3});
}

}  // namespace orvex
