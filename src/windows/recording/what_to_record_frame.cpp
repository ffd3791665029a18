/*
 * Builds the group box that holds the recording choices and keeps its channel list equal to the
 * presets in the recording tool's INI file. The constructor binds several program options to the
 * widgets, so reading such an option reads the box on screen. Choosing a tool fills the list
 * through ReadPresets, which also renews the file watch. Later notices from the watch go through a
 * settling timer to PresetsFileChanged, which refills the list if the names differ. ChannelNames
 * in the program is filled together with the box, so index N means the same preset in both.
 */
#include "windows/recording/what_to_record_frame.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFileInfo>
#include <QFileSystemWatcher>
#include <QGridLayout>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QScreen>
#include <QTimer>
#include <algorithm>

#include "platform/dialogs.h"
#include "platform/files.h"
#include "program/program.h"
#include "rules/recording/catalogue.h"
#include "windows/common/form_pieces.h"

namespace orvex {

namespace {
// Counted from the last notice, as each one restarts the timer: notices at 0, 100 and 200 ms lead
// to one read at 450 ms.
constexpr int kPresetsSettleMs = 250;

// The channel list drops down nine tenths of the screen tall, so long preset lists need little
// scrolling. Styles that pop the list up over the box ignore the row count; the list form
// keeps it.
void MakeDropDownNineTenthsOfScreen(QComboBox& box) {
  const QScreen* screen = box.screen() != nullptr ? box.screen() : QGuiApplication::primaryScreen();
  if (screen == nullptr) return;
  box.setStyleSheet(QStringLiteral("QComboBox { combobox-popup: 0; }"));
  // An empty list has no row to measure and gives -1. The font height stands in, and the minimum
  // of 1 prevents a division by zero.
  int rowHeight = box.view()->sizeHintForRow(0);
  if (rowHeight <= 0) rowHeight = std::max(1, box.fontMetrics().height());
  // A screen 1080 high with rows of 20 gives 972 / 20, so 48 rows. Multiplying before dividing
  // keeps the integer arithmetic from rounding nine tenths down to 0.
  box.setMaxVisibleItems(std::max(1, screen->geometry().height() * 9 / 10 / rowHeight));
}

// The channel box takes the list form once presets were read, at its first drop-down: a style
// sheet costs as much as the rest of the box and changes nothing of how the closed box looks.
class ChannelBox final : public QComboBox {
 public:
  void UseListForm() { listForm_ = true; }
  void showPopup() override {
    // The style sheet doubles as the mark that this was done, so the row count is worked out at
    // the first drop-down and not again.
    if (listForm_ && styleSheet().isEmpty()) MakeDropDownNineTenthsOfScreen(*this);
    QComboBox::showPopup();
  }

 private:
  bool listForm_ = false;
};
}  // namespace

WhatToRecordFrame::WhatToRecordFrame(Program& program)
    : QGroupBox(tr("What to record")), program_(program) {
  setObjectName(QStringLiteral("fr6"));
  cbProfile = Named(new QComboBox, "cbProfile");
  cbSource = Named(new QComboBox, "cbSource");
  lblChannel = Caption("lblChannel", tr("Channel:"));
  cbChannel = Named(new ChannelBox, "cbChannel");
  cbChannel->setMinimumContentsLength(18);
  edFilename = Named(new QLineEdit, "edFilename");
  edFilename->setPlaceholderText(tr("(no_name)"));
  edAddPar = Named(new QLineEdit, "edAddPar");
  cbBoardMan = Named(new QComboBox, "cbBoardMan");
  chkMinimize = Named(new QCheckBox(tr("Minimize while recording")), "chkMinimize");
  chkTimestamp = Named(new QCheckBox(tr("Time stamp")), "chkTimestamp");
  LayOut();

  connect(cbSource, &QComboBox::currentIndexChanged, this, &WhatToRecordFrame::cbSource_Click);
  connect(&program_.events, &ProgramEvents::RecordingToolChosen, this,
          &WhatToRecordFrame::ReadPresets);
  connect(&program_.events, &ProgramEvents::ChannelsImported, this,
          &WhatToRecordFrame::PresetsFileChanged);
  // File and folder notices share one timer, so a save that causes both is read once.
  presetsWatch_ = new QFileSystemWatcher(this);
  presetsSettle_ = new QTimer(this);
  presetsSettle_->setSingleShot(true);
  presetsSettle_->setInterval(kPresetsSettleMs);
  connect(presetsWatch_, &QFileSystemWatcher::fileChanged, presetsSettle_,
          qOverload<>(&QTimer::start));
  connect(presetsWatch_, &QFileSystemWatcher::directoryChanged, presetsSettle_,
          qOverload<>(&QTimer::start));
  connect(presetsSettle_, &QTimer::timeout, this, &WhatToRecordFrame::PresetsFileChanged);
  // The board goes back to the first entry in both cases, so a disabled box cannot keep an earlier
  // choice.
  connect(&program_.events, &ProgramEvents::MultipleCardsChanged, this, [this](bool on) {
    cbBoardMan->setCurrentIndex(0);
    cbBoardMan->setEnabled(on);
  });

  // The functions capture this frame, so the bound options may be read only while it exists.
  Options& options = program_.options;
  options.Board.Bind([this] { return cbBoardMan->currentIndex(); });
  options.ChannelCount.Bind([this] { return cbChannel->count(); });
  options.Source.Bind([this] { return cbSource->currentIndex(); });
  options.Channel.Bind([this] { return cbChannel->currentText(); });
  options.FileName.Bind([this] { return edFilename->text(); });
}

void WhatToRecordFrame::LayOut() {
  // Created on the frame, the layout makes the widgets its children, and the frame deletes them.
  auto* layout = new QGridLayout(this);
  layout->addWidget(Caption("lbl2", tr("Source:")), 0, 0);
  layout->addWidget(cbSource, 0, 1);
  layout->addWidget(lblChannel, 1, 0);
  layout->addWidget(cbChannel, 1, 1);
  layout->addWidget(Caption("lbl4", tr("Profile:")), 2, 0);
  layout->addWidget(cbProfile, 2, 1);
  layout->addWidget(Caption("lbl13", tr("Board:")), 3, 0);
  layout->addWidget(cbBoardMan, 3, 1);
  layout->addWidget(Caption("lbl6", tr("Programme name:")), 4, 0);
  layout->addWidget(edFilename, 4, 1);
  layout->addWidget(Caption("lbl7", tr("Extra parameters:")), 5, 0);
  layout->addWidget(edAddPar, 5, 1);
  layout->addLayout(Row({chkTimestamp, chkMinimize}), 6, 0, 1, 2);
  layout->setColumnStretch(1, 1);
  // The empty row below the last one takes the spare height and keeps the others together at the
  // top.
  layout->setRowStretch(7, 1);
}

// Box and name table are emptied before any return, so a tool without an INI file does not keep
// the presets of the previous one.
void WhatToRecordFrame::ReadPresets() {
  cbChannel->clear();
  program_.recording.channels.ChannelNames.fill(QString());
  // Done before the file is looked for, so that an INI file created later is noticed through its
  // folder.
  WatchPresetsFile();
  const QString iniFile = RecToolIni(program_.options.RecordingTool());
  if (!platform::files::Exists(iniFile)) return;
  std::optional<QStringList> names;
  {
    // The pause ends with this block: the main timer runs again before a message box can wait for
    // the user.
    const MainTimerPause pause(program_);
    // The loop does not check the size of ChannelNames; it relies on this limit to keep the index
    // in range.
    names = ReadPresetNames(iniFile, ChannelCatalogue::kSlots);
    for (int index = 0; names && index < names->size(); ++index) {
      cbChannel->addItem(names->at(index));
      program_.recording.channels.ChannelNames[index] = names->at(index);
    }
    // The cast holds because the constructor puts a ChannelBox into cbChannel; another type there
    // would break it.
    static_cast<ChannelBox*>(cbChannel)->UseListForm();
  }
  // An empty box would look like a tool without presets.
  if (!names) program_.services.dialogs.MessageBox(window(), PresetsUnreadableMessage(iniFile));
  if (cbChannel->count() > 0) cbChannel->setCurrentIndex(0);
}

void WhatToRecordFrame::WatchPresetsFile() {
  // The old paths go first, or the watch on a previous tool's folder would stay. An empty list is
  // not passed on, as removePaths warns about it.
  const QStringList watched = presetsWatch_->files() + presetsWatch_->directories();
  if (!watched.isEmpty()) presetsWatch_->removePaths(watched);
  const QString tool = program_.options.RecordingTool();
  if (tool.isEmpty()) return;
  const QString iniFile = RecToolIni(tool);
  presetsWatch_->addPath(QFileInfo(iniFile).absolutePath());
  // A file that does not exist cannot be watched; the folder watch reports its creation.
  if (platform::files::Exists(iniFile)) presetsWatch_->addPath(iniFile);
}

// The folder watch also reports changes to other files, so the names are compared before the box
// is touched. A missing or unreadable file counts as an empty list here; ReadPresets shows the
// message if the box had entries.
void WhatToRecordFrame::PresetsFileChanged() {
  QStringList shown;
  for (int index = 0; index < cbChannel->count(); ++index) shown << cbChannel->itemText(index);
  const QString iniFile = RecToolIni(program_.options.RecordingTool());
  QStringList names;
  {
    const MainTimerPause pause(program_);
    if (platform::files::Exists(iniFile))
      names = ReadPresetNames(iniFile, ChannelCatalogue::kSlots).value_or(QStringList());
  }
  if (names == shown) {
    // The list is the same, but the file may have been replaced, which ends the watch on it.
    WatchPresetsFile();
    return;
  }
  // Taken before ReadPresets, which clears the box. If the preset is gone, the first one stays
  // selected.
  const QString chosen = cbChannel->currentText();
  ReadPresets();
  const int index = cbChannel->findText(chosen, Qt::MatchExactly | Qt::MatchCaseSensitive);
  if (index >= 0) cbChannel->setCurrentIndex(index);
}

// The channel list applies to the first source entry and is disabled for the others.
void WhatToRecordFrame::cbSource_Click() { cbChannel->setEnabled(cbSource->currentIndex() == 0); }

}  // namespace orvex
