#include <QApplication>

#include "platform/linux/linux_platform.h"
#include "program/program.h"
#include "widgets/desktop_shell.h"
#include "widgets/qt_dialogs.h"
#include "windows/app/startup.h"

int main(int argc, char* argv[]) {
  QApplication application(argc, argv);
  application.setQuitOnLastWindowClosed(false);
  orvex::QtDialogs dialogs;
  orvex::DesktopShell shell;
  orvex::platform::LinuxPlatform platform(dialogs, shell);
  orvex::Program program(platform.services());
  return orvex::RunProgram(program, QCoreApplication::arguments().mid(1));
}
