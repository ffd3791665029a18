#include "windows/guide/favourites_window.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QLineEdit>

#include "program/program.h"
#include "rules/recording/catalogue.h"
#include "widgets/combo_lists.h"
#include "widgets/setting_bindings.h"
#include "widgets/system_colours.h"
#include "widgets/twips.h"

namespace orvex {

frmFavs::frmFavs(Program& program)
    : SecondaryWindow(program, QStringLiteral("frmFavs"),
                      PlacementKeys{Key::PosLeft3, Key::PosTop3, Key::PosWidth3, Key::PosHeight3}) {
  setWindowTitle(tr("Favourites"));
  cbProfile2 = new QComboBox(this);
  cbProfile2->setObjectName(QStringLiteral("cbProfile2"));
  cbSource2 = new QComboBox(this);
  cbSource2->setObjectName(QStringLiteral("cbSource2"));
  cbBoard = new QComboBox(this);
  cbBoard->setObjectName(QStringLiteral("cbBoard"));
  edAddPar2 = new QLineEdit(this);
  edAddPar2->setObjectName(QStringLiteral("edAddPar2"));

  // Source2 is only read: a task made here records from the source its favourite names.
  bindings_ = std::make_unique<SettingBindings>(SettingBindings{
      {Key::Profile2, cbProfile2},
      {Key::AddParam2, edAddPar2},
  });
  program_.options.AddParams2.Bind([this] { return edAddPar2->text(); });
  program_.options.Board2.Bind([this] { return cbBoard->currentIndex(); });
  connect(&program_.events, &ProgramEvents::MultipleCardsChanged, this, [this](bool on) {
    cbBoard->setCurrentIndex(0);
    cbBoard->setEnabled(on);
  });
  connect(&program_.events, &ProgramEvents::SavingSettings, this,
          [this] { bindings_->SaveAll(program_.settings); });

  // What a task made from a favourite records with.
  auto* layout = new QFormLayout(this);
  layout->addRow(tr("Profile:"), cbProfile2);
  layout->addRow(tr("Source:"), cbSource2);
  layout->addRow(tr("Board:"), cbBoard);
  layout->addRow(tr("Extra parameters:"), edAddPar2);
}

frmFavs::~frmFavs() = default;

void frmFavs::frmFavs_Load() {
  const Settings& settings = program_.settings;
  UseSystemTextColour(*this);
  RestorePlacement();
  FillProfiles(*cbProfile2, ProfileNames(settings));
  bindings_->Load(settings, Key::Profile2);
  FillList(*cbSource2, SourceNames(), settings.ReadInt(Key::Source2));
  // The settings dialog is loaded before this window.
  FillList(*cbBoard, BoardNames(), 0);
  cbBoard->setEnabled(program_.options.MultipleCards());
  bindings_->Load(settings, Key::AddParam2);
}

}  // namespace orvex
