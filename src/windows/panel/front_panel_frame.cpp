#include "windows/panel/front_panel_frame.h"

#include <QFontDatabase>
#include <QLabel>
#include <QVBoxLayout>

#include "rules/panel/exit_screen.h"
#include "widgets/twips.h"
#include "windows/common/form_pieces.h"
#include "windows/panel/front_panel.h"

namespace orvex {

FrontPanelFrame::FrontPanelFrame(Program& program) : QGroupBox(tr("Front panel")) {
  setObjectName(QStringLiteral("fr8"));
  // The LCD's copy: 4 lines of 20 characters in a fixed-pitch font.
  lblLCD = Named(new QLabel, "lblLCD");
  QFont lcdFont = QFontDatabase::systemFont(QFontDatabase::FixedFont);
  lcdFont.setStyleHint(QFont::Monospace);
  lcdFont.setPointSize(kLcdStatusPointSize);
  lcdFont.setBold(true);
  lblLCD->setFont(lcdFont);
  lblLCD->setTextFormat(Qt::PlainText);
  lblLCD->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  lblLCD->setStyleSheet(QStringLiteral(
      "background-color: #9cbc4c; color: #17240c; border: 3px solid #3b4a26; padding: 4px;"));
  const QFontMetrics lcdMetrics(lcdFont);
  lblLCD->setFixedSize(LcdCopySize(
      *lblLCD, QSize(TwipsToPixelsX(kLcdCopyWidthTwips), TwipsToPixelsY(kLcdCopyHeightTwips))));
  lblLCD->setText(
      QStringList(kLcdRows, QString(kLcdColumns, QLatin1Char(' '))).join(QLatin1Char('\n')));
  ShowLcdCopyIn(program, *lblLCD);
  // lblKey shows the code of the last key released; its caption is a label of its own.
  lblKey = Named(new QLabel, "lblKey");
  lblKey->setMinimumWidth(lcdMetrics.horizontalAdvance(QStringLiteral("000")));
  lblButton = Named(new QLabel, "lblButton");
  lblButton->setMinimumWidth(lcdMetrics.horizontalAdvance(QStringLiteral("00")));
  lblMVP = Caption("lblMVP", tr("MediaMVP server running"));
  lblMVP->setStyleSheet(QStringLiteral("color: #1d5fa8; font-weight: bold;"));
  lblMVP->hide();

  // The LCD's copy, the last panel button, the media server.
  auto* layout = new QVBoxLayout(this);
  layout->addStretch(1);
  layout->addWidget(lblLCD, 0, Qt::AlignHCenter);
  layout->addLayout(Row({Caption("lblKeyCaption", tr("Last key:")), lblKey,
                         Caption("lblButtonCaption", tr("Panel button:")), lblButton}));
  layout->addWidget(lblMVP);
  layout->addStretch(1);
}

}  // namespace orvex
