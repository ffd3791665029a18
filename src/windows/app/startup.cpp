#include "windows/app/startup.h"

#include <QApplication>
#include <QCoreApplication>
#include <QEventLoop>
#include <QGuiApplication>
#include <QLocale>
#include <QMessageBox>
#include <QTimer>
#include <array>
#include <memory>

#include "platform/clock.h"
#include "platform/close_requests.h"
#include "platform/dialogs.h"
#include "platform/files.h"
#include "platform/power.h"
#include "platform/window_messages.h"
#include "program/program.h"
#include "rules/panel/big_clock.h"
#include "rules/power/power_refusal.h"
#include "widgets/emulated_panel_view.h"
#include "windows/app/main_window.h"
#include "windows/app/settings_window.h"
#include "windows/guide/favourites_window.h"
#include "windows/panel/display_window.h"
#include "windows/panel/emulated_panel_window.h"
#include "windows/panel/front_panel.h"
#include "windows/power/exit_actions.h"
#include "windows/power/shutdown_window.h"
#include "windows/scheduling/task_list_window.h"

namespace orvex {

LoadedWindows::LoadedWindows() = default;
LoadedWindows::~LoadedWindows() = default;
LoadedWindows::LoadedWindows(LoadedWindows&&) noexcept = default;
LoadedWindows& LoadedWindows::operator=(LoadedWindows&&) noexcept = default;

void LoadWindows(Program& program, LoadedWindows& windows) {
  windows.settings = std::make_unique<frmSettings>(program);
  windows.settings->frmSettings_Load();

  windows.ext = std::make_unique<frmext>(program);
  windows.ext->frmext_Load();

  windows.favs = std::make_unique<frmFavs>(program);
  windows.favs->frmFavs_Load();

  windows.tasks = std::make_unique<frmtasks>(program);
  windows.tasks->frmtasks_Load();

  windows.inf = std::make_unique<frmInf>(program);
  windows.inf->frmInf_Load();

  windows.main = std::make_unique<frmmain>(program);
  windows.shutdown = std::make_unique<frmShutdown>(program);
  windows.ext->FollowMainWindow(*windows.main);
  windows.panelView = MakeEmulatedPanelWindow(program);

  // The main window's unload closes the others in this order, not in the order they were made.
  const std::array<SecondaryWindow*, 5> order = {windows.ext.get(), windows.settings.get(),
                                                 windows.favs.get(), windows.tasks.get(),
                                                 windows.inf.get()};
  QObject::connect(&program.events, &ProgramEvents::Unloading, windows.main.get(), [order] {
    for (SecondaryWindow* window : order) window->close();
  });
}

namespace {

QString ClosingLine(const NextRecordingEntry& next) {
  return QStringLiteral("Program closed. Next scheduled Recording: ") + NextRecordingText(next);
}

// Keeps the program, whose windows are gone, until every notice shown is closed or an outside
// request ends it: a notice of a program that has ended would vanish unseen.
void WaitForNotices(const platform::Services& services) {
  constexpr int kPollMs = 200;
  const auto noticeShown = [] {
    for (const QWidget* widget : QApplication::topLevelWidgets()) {
      if (widget->isVisible() && qobject_cast<const QMessageBox*>(widget)) return true;
    }
    return false;
  };
  if (!noticeShown()) return;
  QEventLoop loop;
  QTimer poll;
  QObject::connect(&poll, &QTimer::timeout, &loop, [&] {
    if (!noticeShown()) loop.quit();
  });
  QObject::connect(&services.closeRequests, &platform::CloseRequests::closeRequested, &loop,
                   &QEventLoop::quit);
  poll.start(kPollMs);
  loop.exec();
}

}  // namespace

int RunProgram(Program& program, const QStringList& arguments) {
  const platform::Services& services = program.services;
  // Numbers are shown with a decimal point whatever the desktop's locale.
  QLocale::setDefault(QLocale::c());

  program.StartRecMessageId = services.windowMessages.Register(QStringLiteral("WM_ORVEXSTARTREC"));
  if (program.StartRecMessageId == 0) {
    services.dialogs.MessageBox(
        nullptr, QStringLiteral("The Message WM_ORVEXSTARTREC could not be registered."));
    return 0;
  }

  if (const std::optional<std::int64_t> frequency = services.clock.PerfFrequency()) {
    program.PerfFrequency = *frequency;
    program.PerfCounterAvailable = true;
  }

  program.BigDigitGlyphs = BuildBigDigitGlyphs();

  platform::files::MakeFolder(program.paths.InfoFolder);

  program.CommandLine = arguments.join(QLatin1Char(' '));
  LoadedWindows windows;
  LoadWindows(program, windows);

  // The loop runs while a window is loaded: after the main window, a running shutdown
  // countdown keeps the program until it is cancelled or the system shuts down.
  bool mainUnloaded = false;
  bool endRequested = false;
  QEventLoop loop;
  QObject::connect(windows.main.get(), &frmmain::unloaded, &loop, [&] {
    mainUnloaded = true;
    if (endRequested || !program.ShutdownCountdownActive) loop.quit();
  });
  QObject::connect(windows.shutdown.get(), &frmShutdown::countdownEnded, &loop, [&] {
    if (mainUnloaded) loop.quit();
  });
  // An outside request to end the program (SIGTERM, the end of the session) first ends a
  // running recording; otherwise it is a click on the main window's close box. It ends the
  // program, a running countdown too: the system's shutdown sends it.
  const auto endSession = [&] {
    endRequested = true;
    if (mainUnloaded) {
      loop.quit();
    } else {
      windows.main->EndSession();
    }
  };
  QObject::connect(&services.closeRequests, &platform::CloseRequests::closeRequested, &loop,
                   endSession);
  if (auto* gui = qobject_cast<QGuiApplication*>(QCoreApplication::instance())) {
    QObject::connect(gui, &QGuiApplication::commitDataRequest, &loop, endSession);
  }

  // A scheduled recording runs to its end inside the main window's load.
  windows.main->frmmain_Load();
  InitFrontPanel(program);
  program.EnableMainTimer();
  if (!mainUnloaded || program.ShutdownCountdownActive) loop.exec();
  windows = {};

  QString hibernationRefused;
  if (program.HibernateOnExit) {
    services.power.EnableShutdownPrivilege();
    QString failure;
    if (!services.power.Hibernate(&failure)) {
      hibernationRefused = HibernationRefusedLine(failure);
      program.log.WriteLog(hibernationRefused);
    }
  }
  program.log.WriteLog(QString());
  program.log.WriteLog(ClosingLine(program.nextRecording[0]));
  if (!hibernationRefused.isEmpty()) {
    ShowPowerRefusal(program, hibernationRefused);
    WaitForNotices(services);
  }
  return 0;
}

}  // namespace orvex
