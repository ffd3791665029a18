#include <QApplication>
#include <QPixmapCache>
#include <QStringList>
#include <QThreadPool>

#include "core/version.h"
#include "platform/linux/linux_platform.h"
#include "platform/linux/x11_connection.h"
#include "program/program.h"
#include "widgets/program_style.h"
#include "widgets/qt_dialogs.h"
#include "windows/app/startup.h"

namespace {
constexpr int kStyleCacheKiB = 256;
}  // namespace

int main(int argc, char* argv[]) {
  // The arguments as the system passed them. Qt takes its own options (-reverse, -style x,
  // -platform y, ...) out of what it is given, and the unquoted info path of a scheduled start
  // may hold such words, so Qt is given the program's name alone.
  QStringList arguments;
  for (int i = 1; i < argc; ++i) arguments << QString::fromLocal8Bit(argv[i]);
  int qtArgc = argc > 0 ? 1 : 0;
  orvex::platform::X11ConnectionChoice x11;
  QApplication application(qtArgc, argv);
  x11.Opened();
  application.setQuitOnLastWindowClosed(false);
  application.setApplicationVersion(QString::fromUtf8(orvex::kProductVersion));
  // Ties the windows to the menu entry that scripts/install-desktop.sh installs.
  application.setDesktopFileName(QStringLiteral("orvex-start"));
  // Qt hands a fill of more than about 96 spans (the toolbar's one-pixel lines are such fills)
  // to its global pool in pieces, one thread each; the program has no other use for the pool.
  // One thread does these fills as quickly and saves the others' stacks and heaps.
  QThreadPool::globalInstance()->setMaxThreadCount(1);
  // The style keeps what it drew of each control at each size for the next repaint, by default
  // up to 10 MB: the main window's controls alone fill 0.6 MB at the start. The few that are
  // repainted again and again stay within this limit; the others are drawn anew when needed.
  QPixmapCache::setCacheLimit(kStyleCacheKiB);
  application.setStyle(new orvex::ProgramStyle);
  orvex::QtDialogs dialogs;
  orvex::platform::LinuxPlatform platform(dialogs);
  orvex::Program program(platform.services());
  return orvex::RunProgram(program, arguments);
}
