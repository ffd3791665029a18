#pragma once

#include <QWidget>

class QCheckBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

namespace orvex {

class Program;

// Whether the recording tool is the OrvexRec beside the program, the tool that knows
// "--import-m3u" and "--import-dvb".
bool IsBundledRecordingTool(const Program& program, const QString& tool);

// "Import channels": a playlist file or URL, or a dvbv5-scan channels file, goes into the
// recording tool's Orvex.ini through the tool's own import; the window shows what the tool says.
class frmImport final : public QWidget {
  Q_OBJECT
 public:
  frmImport(Program& program, QWidget* owner);

  QLabel* lblSource = nullptr;
  QLineEdit* edSource = nullptr;
  QPushButton* cmdBrowseSource = nullptr;
  QCheckBox* chkReplace = nullptr;
  QPushButton* cmdImport = nullptr;
  QListWidget* lbResult = nullptr;
  QPushButton* cmdClose = nullptr;

  void cmdBrowseSource_Click();
  // Runs the import and waits for it, window events going on meanwhile.
  void cmdImport_Click();

 private:
  void ShowResult(const QStringList& lines);

  Program& program_;
};

}  // namespace orvex
