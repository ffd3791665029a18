#pragma once

#include <memory>
#include <optional>

#include "windows/common/secondary_window.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace orvex {

class SettingBindings;
struct Options;
class frmImport;

// The settings dialog. It has no OK or Cancel: its controls are the settings, a change takes
// effect at once and is stored at the next normal exit.
class frmSettings final : public SecondaryWindow {
  Q_OBJECT
 public:
  explicit frmSettings(Program& program);
  ~frmSettings() override;

  // Reads the settings as they stand at the dialog's place in the start-up order.
  void frmSettings_Load(const Settings& settings);
  // What the options view reads before the dialog is built: the values its load would show.
  static void BindStoredOptions(Options& options, const Settings& stored);

  // Writes this dialog's keys.
  void SaveSettings() override;
  // The toolbar or F5 asks for the dialog.
  void ShowRequested();

  // The folder picker; nothing when the user cancelled.
  std::optional<QString> BrowseForFolder();
  // The recording tool's file dialog; nothing when the user cancelled.
  std::optional<QString> SelectRecordingTool();

  QLabel* lblRecTool = nullptr;
  QPushButton* cmdBrowse = nullptr;
  // "Import channels…": shown while the recording tool is the bundled one.
  QPushButton* cmdImportChannels = nullptr;
  QLabel* lblPathMpg = nullptr;
  QPushButton* cmdBrowseMpg = nullptr;
  QLabel* lblPathVLC = nullptr;
  QPushButton* cmdBrowseVLC = nullptr;
  QCheckBox* chkUseCfFav = nullptr;
  QLabel* lblPathCfDb = nullptr;
  QPushButton* cmdTvDaten = nullptr;
  QPushButton* cmdOpenGuide = nullptr;
  QCheckBox* chkReadMbm = nullptr;
  QLineEdit* edMbmSensorNo = nullptr;
  QCheckBox* chkLCD = nullptr;
  QLineEdit* edPort = nullptr;
  QCheckBox* chkLED = nullptr;
  QCheckBox* chkIdleClock = nullptr;
  QLabel* lblLcdDriverInfo = nullptr;
  QCheckBox* chkNextOnExit = nullptr;
  QCheckBox* chkNext4OnExit = nullptr;
  QCheckBox* chkNext3OnExit = nullptr;
  QCheckBox* chkExt = nullptr;
  QCheckBox* chkTransparent = nullptr;
  QCheckBox* chkOnTop = nullptr;
  QLineEdit* edUser = nullptr;
  QLineEdit* edPassword = nullptr;
  QLineEdit* edDurationDefault = nullptr;
  QLineEdit* edWakeMargin = nullptr;
  QComboBox* cbLanguage = nullptr;
  QCheckBox* chkMulti = nullptr;
  QCheckBox* chkMediaMVPNotSuspend = nullptr;
  QComboBox* cbFileNameFormat = nullptr;
  QCheckBox* chkMediaMVP = nullptr;
  QLabel* lblPathMediaMVP = nullptr;
  QPushButton* cmdBrowseMVP = nullptr;
  QCheckBox* chkMVPAddDateTime = nullptr;

  void cmdBrowse_Click();
  // Opens the channel import's window, made at the first click.
  void cmdImportChannels_Click();
  void cmdBrowseMpg_Click();
  void cmdTvDaten_Click();
  void cmdOpenGuide_Click();
  void cmdBrowseVLC_Click();
  void cmdBrowseMVP_Click();
  void chkMulti_Click();
  void chkNextOnExit_Click();
  void chkNext4OnExit_Click();
  void chkNext3OnExit_Click();
  void chkLCD_Click();
  void chkTransparent_Click();
  // The front panel's port was tried: without it the LCD's boxes are off, "Driver not found".
  void ShowLcdDriver(bool available);

 private:
  // The constructor's steps, in this order.
  void CreateControls();
  void BindSettings();
  void LayOut();
  void ConnectHandlers();

  void BindOptions();

  // The import button is there for the bundled recording tool only.
  void ShowImportForTool();

  std::unique_ptr<SettingBindings> bindings_;
  frmImport* import_ = nullptr;
};

}  // namespace orvex
