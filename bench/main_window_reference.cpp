// The yardstick for the program's own start: the main window class with all of its controls,
// built and shown over the test kit's stand-ins, and nothing else: no settings read, no other
// window, no service of the system. Its first paint and memory are what the main window itself
// costs; startup.sh and startup_instructions.sh run it beside orvex-start.
#include <QApplication>
#include <QDir>
#include <QTemporaryDir>

#include "platform/fake/fake_platform.h"
#include "program/program.h"
#include "windows/app/main_window.h"

int main(int argc, char* argv[]) {
  QApplication application(argc, argv);
  QTemporaryDir folder;
  const QString programFolder = folder.filePath(QStringLiteral("program"));
  QDir().mkpath(programFolder);
  orvex::platform::FakePlatform fakes(programFolder, folder.filePath(QStringLiteral("system")));
  orvex::Program program(fakes.services());
  orvex::frmmain window(program);
  window.show();
  return application.exec();
}
