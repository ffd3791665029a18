/*
 * Recolours only the group boxes that exist at the call, at any depth, keeping the other roles of
 * each one's palette.
 */
#include "widgets/system_colours.h"

#include <QApplication>
#include <QGroupBox>

namespace orvex {

void UseSystemTextColour(QWidget& window) {
  const QColor text = QApplication::palette().color(QPalette::WindowText);
  for (QGroupBox* frame : window.findChildren<QGroupBox*>()) {
    QPalette palette = frame->palette();
    palette.setColor(QPalette::WindowText, text);
    frame->setPalette(palette);
  }
}

}  // namespace orvex
