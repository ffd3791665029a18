/*
 * Turns the closing of a SecondaryWindow into hiding it, unless AppQuitting is set.
 */
#include "windows/app/secondary_window.h"

#include <QCloseEvent>

#include "program/program.h"

namespace orvex {

SecondaryWindow::SecondaryWindow(Program& program, const QString& objectName, QWidget* parent)
    : QWidget(parent, Qt::Window), program_(program) {
  setObjectName(objectName);
}

void SecondaryWindow::closeEvent(QCloseEvent* event) {
  if (program_.AppQuitting) {
    event->accept();
    return;
  }
  hide();
  // A close event starts out accepted, so the refusal must be explicit.
  event->ignore();
}

}  // namespace orvex
