#pragma once

#include <QGroupBox>

class QCheckBox;
class QComboBox;
class QFileSystemWatcher;
class QTimer;
class QLabel;
class QLineEdit;

namespace orvex {

class Program;

// "What to record" (fr6): source, channel, profile, board, programme name, extra parameters,
// time stamp and minimising. The recording started now and the scheduled task both read it.
class WhatToRecordFrame final : public QGroupBox {
  Q_OBJECT
 public:
  explicit WhatToRecordFrame(Program& program);

  // The channel list anew from the recording tool's INI file.
  void ReadPresets();
  // The INI file changed (an import, an editor): the list as at start, the chosen channel kept
  // where it still exists.
  void PresetsFileChanged();
  void cbSource_Click();

  QComboBox* cbProfile = nullptr;
  QComboBox* cbSource = nullptr;
  QLabel* lblChannel = nullptr;
  QComboBox* cbChannel = nullptr;
  QLineEdit* edFilename = nullptr;
  QLineEdit* edAddPar = nullptr;
  QComboBox* cbBoardMan = nullptr;
  QCheckBox* chkMinimize = nullptr;
  QCheckBox* chkTimestamp = nullptr;

 private:
  void LayOut();
  // Watches the recording tool's INI file and its folder: an editor or an import that writes a
  // new file and renames it over the old one ends the watch on the file itself.
  void WatchPresetsFile();

  Program& program_;
  QFileSystemWatcher* presetsWatch_ = nullptr;
  // A change comes as several notices (written, renamed, closed): read once they have settled.
  QTimer* presetsSettle_ = nullptr;
};

}  // namespace orvex
