// OrvexGuide: the TV guide over the guide database of CfFavExport, started by the program's
// settings dialog with the guide folder, or from the desktop's menu on the program's setting.
#include <QApplication>
#include <QMessageBox>
#include <cstdio>

#include "core/app_paths.h"
#include "guide_options.h"
#include "guide_window.h"
#include "platform/linux/linux_system_info.h"
#include "platform/linux/system_clock.h"
#include "programme_scheduling.h"

int main(int argc, char* argv[]) {
  QApplication app(argc, argv);
  QApplication::setApplicationName(QStringLiteral("OrvexGuide"));
  const orvex::platform::LinuxSystemInfo system;
  // The guide sits beside the program: the program's folder, settings and tasks are its own.
  const orvex::AppPaths paths =
      orvex::AppPaths::ForFolders(system.ProgramFolder(), system.SystemFolder());
  const QStringList arguments = app.arguments().mid(1);
  QString error;
  const auto folder = orvex::guide::GuideFolderOf(arguments, paths.SettingsFile, &error);
  if (!folder) {
    std::fprintf(stderr, "OrvexGuide: %s\n%s", error.toLocal8Bit().constData(),
                 orvex::guide::kGuideUsage);
    // Started from the menu there is no terminal to read that in.
    if (arguments.isEmpty()) {
      QMessageBox::information(nullptr, QStringLiteral("TV Guide"),
                               QStringLiteral("No guide folder is set. Choose the guide "
                                              "database folder in the settings of Orvex Start."));
    }
    return 2;
  }
  const orvex::platform::SystemClock clock;
  const auto scheduling = orvex::cffav::ProgramScheduling::ForProgramFolder(paths.ProgramFolder);
  orvex::guide::GuideEnvironment environment;
  environment.guideFolder = *folder;
  environment.clock = &clock;
  environment.scheduling = scheduling.get();
  orvex::guide::GuideWindow window(environment);
  window.show();
  return app.exec();
}
