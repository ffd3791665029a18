#include "windows/app/startup.h"

#include <QApplication>
#include <QCoreApplication>
#include <QEventLoop>
#include <QGuiApplication>
#include <QLocale>
#include <QMessageBox>
#include <QTimer>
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
#include "windows/app/main_window.h"
#include "windows/common/window_on_demand.h"
#include "windows/panel/front_panel.h"
#include "windows/power/exit_actions.h"
#include "windows/power/shutdown_window.h"

namespace orvex {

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

  program.app.StartRecMessageId =
      services.windowMessages.Register(QStringLiteral("WM_ORVEXSTARTREC"));
  if (program.app.StartRecMessageId == 0) {
    services.dialogs.MessageBox(
        nullptr, QStringLiteral("The Message WM_ORVEXSTARTREC could not be registered."));
    return 0;
  }

  if (const std::optional<std::int64_t> frequency = services.clock.PerfFrequency()) {
    program.app.PerfFrequency = *frequency;
    program.app.PerfCounterAvailable = true;
  }

  program.panel.BigDigitGlyphs = BuildBigDigitGlyphs();

  platform::files::MakeFolder(program.paths.InfoFolder);

  program.app.CommandLine = arguments.join(QLatin1Char(' '));
  LoadedWindows windows;
  LoadWindows(program, windows);

  // The loop runs while a window is loaded: after the main window, a running shutdown
  // countdown keeps the program until it is cancelled or the system shuts down.
  bool mainUnloaded = false;
  bool endRequested = false;
  QEventLoop loop;
  QObject::connect(windows.main.get(), &frmmain::unloaded, &loop, [&] {
    mainUnloaded = true;
    if (endRequested || !program.power.ShutdownCountdownActive) loop.quit();
  });
  windows.shutdown->OnBuilt([&](frmShutdown& shutdown) {
    QObject::connect(&shutdown, &frmShutdown::countdownEnded, &loop, [&] {
      if (mainUnloaded) loop.quit();
    });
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
  if (!mainUnloaded || program.power.ShutdownCountdownActive) loop.exec();
  windows = {};

  QString hibernationRefused;
  if (program.power.HibernateOnExit) {
    services.power.EnableShutdownPrivilege();
    QString failure;
    if (!services.power.Hibernate(&failure)) {
      hibernationRefused = HibernationRefusedLine(failure);
      program.log.WriteLog(hibernationRefused);
    }
  }
  program.log.WriteLog(QString());
  program.log.WriteLog(ClosingLine(program.scheduling.nextRecording[0]));
  if (!hibernationRefused.isEmpty()) {
    ShowPowerRefusal(program, hibernationRefused);
    WaitForNotices(services);
  }
  return 0;
}

}  // namespace orvex
