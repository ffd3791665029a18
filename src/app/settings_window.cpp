/*
 * Builds the settings dialog with its user and password fields. The main window fills both from
 * the stored settings when it loads and writes their texts back when it closes, so in between the
 * fields themselves hold the current values.
 */
#include "app/settings_window.h"

#include <QFormLayout>
#include <QLineEdit>

#include "app/program.h"

namespace orvex {

frmSettings::frmSettings(Program& program, Forms& forms)
    : SecondaryWindow(program, QStringLiteral("frmSettings")), forms_(forms) {
  edUser = new QLineEdit(this);
  edPassword = new QLineEdit(this);
  setWindowTitle(tr("Settings"));
  edUser->setObjectName(QStringLiteral("edUser"));
  edPassword->setObjectName(QStringLiteral("edPassword"));
  // This hides the characters on screen only; text() still returns the password as typed, which
  // the main window needs for saving.
  edPassword->setEchoMode(QLineEdit::Password);
  auto* layout = new QFormLayout(this);
  layout->addRow(tr("User:"), edUser);
  layout->addRow(tr("Password:"), edPassword);
}

void frmSettings::frmSettings_Load() {}

std::optional<QString> frmSettings::BrowseForFolder() { return std::nullopt; }
std::optional<QString> frmSettings::SelectRecordingTool() { return std::nullopt; }
void frmSettings::cmdBrowse_Click() {}
void frmSettings::cmdBrowseMpg_Click() {}
void frmSettings::cmdTvDaten_Click() {}
void frmSettings::cmdBrowseVLC_Click() {}
void frmSettings::cmdBrowseMVP_Click() {}
void frmSettings::chkMulti_Click() {}
void frmSettings::chkNextOnExit_Click() {}
void frmSettings::chkNext4OnExit_Click() {}
void frmSettings::chkNext3OnExit_Click() {}
void frmSettings::chkLCD_Click() {}
void frmSettings::chkTransparent_Click() {}

}  // namespace orvex
