#pragma once

#include <QWidget>

class QLabel;
class QPushButton;
class QTimer;

namespace orvex {

class Program;

// The shutdown countdown: always on top, 30 seconds to the power-off, cancellable. Created at
// start-up and loaded each time an exit action asks for it. Closing the main window does not
// end it: only its Cancel (or its own close box) does, or the system's shutdown.
class frmShutdown final : public QWidget {
  Q_OBJECT
 public:
  explicit frmShutdown(Program& program);

  // Loads the window unless its countdown runs already; that one counts on.
  void Open(bool afterScheduled);

  void frmShutdown_Load();
  void tmrShutdown_Timer();
  void cmdCancel_Click();

  QLabel* lblShutdown = nullptr;
  QPushButton* cmdCancel = nullptr;
  QTimer* tmrShutdown = nullptr;

  // The countdown follows a scheduled recording: at 0 that kind's mode is read again.
  bool CountdownAfterScheduled = false;

 signals:
  // The countdown was cancelled (or gave way to a recording): the PC stays on.
  void countdownEnded();

 protected:
  // Closing the window by its title bar cancels as Cancel does.
  void closeEvent(QCloseEvent* event) override;

 private:
  void Unload();

  Program& program_;
};

}  // namespace orvex
