/*
 * Hides a window on close instead of letting it close, and saves or restores its placement only
 * when keys were given.
 */
#include "windows/common/secondary_window.h"

#include <QCloseEvent>

#include "program/program.h"
#include "widgets/on_screen.h"

namespace orvex {

SecondaryWindow::SecondaryWindow(Program& program, const QString& objectName,
                                 std::optional<PlacementKeys> placement)
    : QWidget(nullptr, Qt::Window), program_(program), placement_(placement) {
  setObjectName(objectName);
  KeepOnScreen(*this);
}

void SecondaryWindow::SaveSettings() {
  if (placement_) SaveWindowPlacement(*this, program_.settings, *placement_);
}

void SecondaryWindow::RestorePlacement(const Settings& settings) {
  if (placement_) RestoreWindowPlacement(*this, settings, *placement_);
}

void SecondaryWindow::ShowInFront() {
  // Clears just the minimized bit, so minimized plus maximized becomes maximized, not normal size.
  if (isMinimized()) setWindowState((windowState() & ~Qt::WindowMinimized) | Qt::WindowActive);
  show();
  raise();
  activateWindow();
}

bool SecondaryWindow::KeyDown(int /*key*/) { return false; }

void SecondaryWindow::closeEvent(QCloseEvent* event) {
  if (program_.app.AppQuitting) {
    event->accept();
    return;
  }
  // Ignoring the event stops Qt from closing the widget, so its contents remain for the next show.
  hide();
  event->ignore();
}

}  // namespace orvex
