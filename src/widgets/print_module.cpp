// Printing on the default printer, built as a module of its own that QtDialogs loads at the
// first print: Qt's print support is not loaded to start the program.
#include "widgets/print_module.h"

#include <QFont>
#include <QFontMetrics>
#include <QPainter>
#include <QPrinter>
#include <QPrinterInfo>

extern "C" Q_DECL_EXPORT bool OrvexPrintLines(const orvex::platform::PrintRequest& request) {
  if (QPrinterInfo::defaultPrinter().isNull()) return false;
  QPrinter printer(QPrinterInfo::defaultPrinter(), QPrinter::HighResolution);
  printer.setDocName(request.documentName);
  QPainter painter;
  if (!painter.begin(&printer)) return false;
  QFont font(request.fontFamily, request.pointSize);
  font.setStyleHint(QFont::TypeWriter);
  painter.setFont(font);
  const QFontMetrics metrics(font, &printer);
  const int lineHeight = metrics.lineSpacing();
  const int pageHeight = painter.viewport().height();
  int y = metrics.ascent();
  for (const QString& line : request.lines) {
    if (y + metrics.descent() > pageHeight) {
      if (!printer.newPage()) {
        painter.end();
        return false;
      }
      y = metrics.ascent();
    }
    painter.drawText(0, y, line);
    y += lineHeight;
  }
  return painter.end();
}
