#pragma once

#include <QGroupBox>

class QCheckBox;
class QComboBox;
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

  Program& program_;
};

}  // namespace orvex
