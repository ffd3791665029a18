#include "widgets/toolbar_icons.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QStyle>
#include <cmath>

namespace orvex {

namespace {
constexpr int kSize = 32;

QPixmap Blank() {
  QPixmap pixmap(kSize, kSize);
  pixmap.fill(Qt::transparent);
  return pixmap;
}

// A calendar sheet with a green plus; with extra time a small clock sits beside the plus.
QIcon AddTaskIcon(bool withExtraTime) {
  QPixmap pixmap = Blank();
  QPainter painter(&pixmap);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(QPen(QColor(0x44, 0x44, 0x44), 1.5));
  painter.setBrush(Qt::white);
  painter.drawRoundedRect(QRectF(3, 5, 24, 23), 2, 2);
  painter.fillRect(QRectF(3.75, 5.75, 22.5, 5), QColor(0xc0, 0x39, 0x2b));
  painter.setPen(QPen(QColor(0x1e, 0x8c, 0x3a), 4, Qt::SolidLine, Qt::RoundCap));
  const double centre = withExtraTime ? 12 : 15;
  painter.drawLine(QPointF(centre, 13), QPointF(centre, 25));
  painter.drawLine(QPointF(centre - 6, 19), QPointF(centre + 6, 19));
  if (withExtraTime) {
    painter.setPen(QPen(QColor(0x44, 0x44, 0x44), 1.5));
    painter.setBrush(QColor(0xf5, 0xb0, 0x41));
    painter.drawEllipse(QPointF(24, 23), 7, 7);
    painter.drawLine(QPointF(24, 23), QPointF(24, 18.5));
    painter.drawLine(QPointF(24, 23), QPointF(27.5, 23));
  }
  return QIcon(pixmap);
}

// The calendar sheet of the Add Task icons with a red cross: the style's trash can is drawn in
// grey and reads as a disabled button.
QIcon DeleteTaskIcon() {
  QPixmap pixmap = Blank();
  QPainter painter(&pixmap);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(QPen(QColor(0x44, 0x44, 0x44), 1.5));
  painter.setBrush(Qt::white);
  painter.drawRoundedRect(QRectF(3, 5, 24, 23), 2, 2);
  painter.fillRect(QRectF(3.75, 5.75, 22.5, 5), QColor(0xc0, 0x39, 0x2b));
  painter.setPen(QPen(QColor(0xd0, 0x21, 0x21), 4, Qt::SolidLine, Qt::RoundCap));
  painter.drawLine(QPointF(10, 14), QPointF(20, 24));
  painter.drawLine(QPointF(20, 14), QPointF(10, 24));
  return QIcon(pixmap);
}

// A gear wheel.
QIcon SettingsIcon() {
  QPixmap pixmap = Blank();
  QPainter painter(&pixmap);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.translate(kSize / 2.0, kSize / 2.0);
  QPainterPath wheel;
  constexpr int kTeeth = 8;
  for (int tooth = 0; tooth < kTeeth; ++tooth) {
    const double angle = tooth * 2 * M_PI / kTeeth;
    QPainterPath toothPath;
    toothPath.addRect(QRectF(-3, -14, 6, 8));
    wheel.addPath(QTransform().rotateRadians(angle).map(toothPath));
  }
  wheel.addEllipse(QPointF(0, 0), 10, 10);
  QPainterPath hole;
  hole.addEllipse(QPointF(0, 0), 4, 4);
  painter.setPen(QPen(QColor(0x33, 0x33, 0x33), 1));
  painter.setBrush(QColor(0x7f, 0x8c, 0x8d));
  painter.drawPath(wheel.simplified().subtracted(hole));
  return QIcon(pixmap);
}
}  // namespace

QList<QIcon> MainImageList(const QStyle& style) {
  return {
      AddTaskIcon(false),
      AddTaskIcon(true),
      DeleteTaskIcon(),
      style.standardIcon(QStyle::SP_FileDialogDetailedView),
      SettingsIcon(),
      style.standardIcon(QStyle::SP_FileIcon),
      style.standardIcon(QStyle::SP_FileDialogContentsView),
      style.standardIcon(QStyle::SP_DirHomeIcon),
      style.standardIcon(QStyle::SP_DialogHelpButton),
      style.standardIcon(QStyle::SP_MessageBoxInformation),
      style.standardIcon(QStyle::SP_MediaPlay),
  };
}

}  // namespace orvex
