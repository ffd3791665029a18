#include "windows/guide/favourites_window.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QLineEdit>

#include "windows/app/forms.h"
#include "program/program.h"
#include "windows/app/settings_window.h"
#include "rules/recording/catalogue.h"
#include "widgets/system_colours.h"
#include "widgets/twips.h"

namespace orvex {

frmFavs::frmFavs(Program& program, Forms& forms)
    : SecondaryWindow(program, QStringLiteral("frmFavs")), forms_(forms) {
  setWindowTitle(tr("Favourites"));
  cbProfile2 = new QComboBox(this);
  cbProfile2->setObjectName(QStringLiteral("cbProfile2"));
  cbSource2 = new QComboBox(this);
  cbSource2->setObjectName(QStringLiteral("cbSource2"));
  cbBoard = new QComboBox(this);
  cbBoard->setObjectName(QStringLiteral("cbBoard"));
  edAddPar2 = new QLineEdit(this);
  edAddPar2->setObjectName(QStringLiteral("edAddPar2"));

  // What a task made from a favourite records with.
  auto* layout = new QFormLayout(this);
  layout->addRow(tr("Profile:"), cbProfile2);
  layout->addRow(tr("Source:"), cbSource2);
  layout->addRow(tr("Board:"), cbBoard);
  layout->addRow(tr("Extra parameters:"), edAddPar2);
}

void frmFavs::frmFavs_Load() {
  UseSystemTextColour(*this);
  RestoreWindowPlacement(*this, program_.settings,
                         {Key::PosLeft3, Key::PosTop3, Key::PosWidth3, Key::PosHeight3});
  cbSource2->clear();
  cbSource2->addItems(SourceNames());
  cbSource2->setCurrentIndex(program_.settings.ReadInt(Key::Source2));
  // The settings dialog is loaded before this window.
  cbBoard->clear();
  cbBoard->addItems(BoardNames());
  cbBoard->setCurrentIndex(0);
  cbBoard->setEnabled(forms_.settings->chkMulti->isChecked());
  edAddPar2->setText(program_.settings.Read(Key::AddParam2));
}

}  // namespace orvex
