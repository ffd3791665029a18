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
  edPassword->setEchoMode(QLineEdit::Password);
  auto* layout = new QFormLayout(this);
  layout->addRow(tr("User:"), edUser);
  layout->addRow(tr("Password:"), edPassword);
}

void frmSettings::frmSettings_Load() {}

}  // namespace orvex
