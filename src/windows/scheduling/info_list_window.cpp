/*
 * Builds a secondary window whose whole content is one list box, which other code can reach
 * through lbInf.
 */
#include "windows/scheduling/info_list_window.h"

#include <QListWidget>
#include <QVBoxLayout>

#include "program/program.h"
#include "widgets/system_colours.h"

namespace orvex {

frmInf::frmInf(Program& program, Forms& forms)
    : SecondaryWindow(program, QStringLiteral("frmInf")), forms_(forms) {
  setWindowTitle(QStringLiteral("frm1"));
  lbInf = new QListWidget(this);
  lbInf->setObjectName(QStringLiteral("lbInf"));
  // The list box always fills the client area.
  auto* layout = new QVBoxLayout(this);
  // The default margins would leave a border round the list.
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(lbInf);
}

void frmInf::frmInf_Load() { UseSystemTextColour(*this); }

}  // namespace orvex
