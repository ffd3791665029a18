#include <QApplication>

#include "program/program.h"
#include "windows/app/startup.h"
#include "platform/linux/linux_platform.h"
#include "widgets/qt_dialogs.h"

int main(int argc, char* argv[]) {
  QApplication application(argc, argv);
  application.setQuitOnLastWindowClosed(false);
  orvex::QtDialogs dialogs;
  orvex::platform::LinuxPlatform platform(dialogs);
  orvex::Program program(platform.services());
  return orvex::RunProgram(program, QCoreApplication::arguments().mid(1));
}
