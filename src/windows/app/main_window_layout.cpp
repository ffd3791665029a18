/*
 * Creates the main window's toolbar, picture strip and frames and puts them in their places.
 * CreateControls has to run before LayOutControls, which arranges the objects the first one stored
 * in the members. No parent is passed to the picture label or the frames; they get one when the
 * grid of the central widget takes them in.
 */
#include <QGridLayout>
#include <QLabel>
#include <QPainter>
#include <QToolBar>

#include "widgets/toolbar_icons.h"
#include "windows/app/main_window.h"
#include "windows/common/form_pieces.h"
#include "windows/panel/front_panel_frame.h"
#include "windows/recording/record_now_frame.h"
#include "windows/recording/what_to_record_frame.h"
#include "windows/scheduling/schedule_frame.h"

namespace orvex {

namespace {

QPixmap TopPicture() {
  // A new pixmap has undefined content, so the gradient has to cover the whole rectangle before
  // any text is drawn.
  QPixmap picture(480, 34);
  QPainter painter(&picture);
  QLinearGradient gradient(0, 0, picture.width(), 0);
  gradient.setColorAt(0, QColor(0x1d, 0x3b, 0x6a));
  gradient.setColorAt(1, QColor(0x4f, 0x86, 0xc6));
  painter.fillRect(picture.rect(), gradient);
  painter.setPen(Qt::white);
  QFont title = painter.font();
  title.setBold(true);
  title.setPointSize(13);
  painter.setFont(title);
  painter.drawText(picture.rect().adjusted(10, 0, 0, 0), Qt::AlignVCenter | Qt::AlignLeft,
                   QStringLiteral("Orvex Start"));
  QFont subtitle = painter.font();
  subtitle.setBold(false);
  subtitle.setPointSize(9);
  painter.setFont(subtitle);
  // The right edge moves in by 10, so the right-aligned subtitle ends at x 470 of 480, matching
  // the title's margin of 10 on the left.
  painter.drawText(picture.rect().adjusted(0, 0, -10, 0), Qt::AlignVCenter | Qt::AlignRight,
                   QObject::tr("TV recording with Orvex"));
  return picture;
}

}  // namespace

void frmmain::CreateControls() {
  tbMain = Named(new QToolBar(this), "tbMain");
  imlMain = MainImageList(*style());
  imgTop = Named(new QLabel, "imgTop");
  imgTop->setPixmap(TopPicture());
  // At its own size, never stretched to the window's width.
  imgTop->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
  imgTop->setFixedHeight(imgTop->pixmap().height());

  // This frame comes first because recordNow and schedule are both constructed with a reference to
  // it.
  whatToRecord = new WhatToRecordFrame(program_);
  recordNow = new RecordNowFrame(program_, *whatToRecord);
  schedule = new ScheduleFrame(program_, *whatToRecord);
  frontPanel = new FrontPanelFrame(program_);
}

void frmmain::LayOutControls() {
  tbMain->setMovable(false);
  tbMain->setFloatable(false);
  tbMain->setIconSize(QSize(16, 16));
  // The commands are read, not guessed from bare icons.
  tbMain->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
  addToolBar(tbMain);

  // fr6 at the left margin; fr8 lowest and furthest right, as the window's size is taken from it.
  auto* central = new QWidget(this);
  auto* columns = new QGridLayout(central);
  // The picture spans both columns, so its 480 pixels do not have to fit into one of them.
  columns->addWidget(imgTop, 0, 0, 1, 2);
  columns->addWidget(whatToRecord, 1, 0);
  columns->addWidget(recordNow, 1, 1);
  columns->addWidget(schedule, 2, 0);
  columns->addWidget(frontPanel, 2, 1);
  columns->setColumnStretch(0, 1);
  columns->setColumnStretch(1, 1);
  setCentralWidget(central);
}

}  // namespace orvex
