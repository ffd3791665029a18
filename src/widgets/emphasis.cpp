#include "widgets/emphasis.h"

#include <QLabel>

namespace orvex {

void Emphasise(QLabel& label, const QColor& colour) {
  QPalette palette = label.palette();
  // Every colour group, as a sheet's colour holds for an inactive window and a disabled label.
  palette.setColor(QPalette::WindowText, colour);
  label.setPalette(palette);
  QFont font = label.font();
  font.setBold(true);
  label.setFont(font);
}

}  // namespace orvex
