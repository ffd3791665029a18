#include <QApplication>

#include "core/version.h"
#include "platform/linux/linux_platform.h"
#include "program/program.h"
#include "widgets/desktop_shell.h"
#include "widgets/qt_dialogs.h"
#include "windows/app/startup.h"

int main(int argc, char* argv[]) {
  QApplication application(argc, argv);
  application.setQuitOnLastWindowClosed(false);
  application.setApplicationVersion(QString::fromUtf8(orvex::kProductVersion));
  // Ties the windows to the menu entry that scripts/install-desktop.sh installs.
  application.setDesktopFileName(QStringLiteral("orvex-start"));
  orvex::QtDialogs dialogs;
  orvex::DesktopShell shell;
  orvex::platform::LinuxPlatform platform(dialogs, shell);
  orvex::Program program(platform.services());
  return orvex::RunProgram(program, QCoreApplication::arguments().mid(1));
}
