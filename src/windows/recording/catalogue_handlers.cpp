#include <QComboBox>
#include <QGuiApplication>
#include <QLabel>
#include <QListView>
#include <QScreen>
#include <algorithm>

#include "platform/files.h"
#include "program/program.h"
#include "rules/recording/catalogue.h"
#include "windows/app/main_window.h"

namespace orvex {

namespace {
// The channel list drops down nine tenths of the screen tall, so long preset lists need little
// scrolling. Styles that pop the list up over the box ignore the row count; the list form
// keeps it.
void MakeDropDownNineTenthsOfScreen(QComboBox& box) {
  const QScreen* screen = box.screen() != nullptr ? box.screen() : QGuiApplication::primaryScreen();
  if (screen == nullptr) return;
  box.setStyleSheet(QStringLiteral("QComboBox { combobox-popup: 0; }"));
  int rowHeight = box.view()->sizeHintForRow(0);
  if (rowHeight <= 0) rowHeight = std::max(1, box.fontMetrics().height());
  box.setMaxVisibleItems(std::max(1, screen->geometry().height() * 9 / 10 / rowHeight));
}
}  // namespace

void frmmain::ConnectCatalogueHandlers() {
  connect(cbSource, &QComboBox::currentIndexChanged, this, &frmmain::cbSource_Click);
}

void frmmain::ReadPresets() {
  cbChannel->clear();
  const QString iniFile = RecToolIni(program_.options.RecordingTool());
  if (!platform::files::Exists(iniFile)) return;
  {
    const MainTimerPause pause(program_);
    const QStringList names = ReadPresetNames(iniFile, ChannelCatalogue::kSlots);
    for (int index = 0; index < names.size(); ++index) {
      cbChannel->addItem(names[index]);
      program_.channels.ChannelNames[index] = names[index];
    }
    MakeDropDownNineTenthsOfScreen(*cbChannel);
  }
  if (cbChannel->count() > 0) cbChannel->setCurrentIndex(0);
}

void frmmain::cbSource_Click() { cbChannel->setEnabled(cbSource->currentIndex() == 0); }

}  // namespace orvex
