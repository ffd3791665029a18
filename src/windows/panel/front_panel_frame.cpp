#include "windows/panel/front_panel_frame.h"

#include <QFontDatabase>
#include <QLabel>
#include <QVBoxLayout>

#include "rules/panel/exit_screen.h"
#include "widgets/emphasis.h"
#include "widgets/lcd_copy_view.h"
#include "widgets/twips.h"
#include "windows/common/form_pieces.h"
#include "windows/panel/front_panel.h"

namespace orvex {

namespace {
// The copy's frame as an LCD module's bezel: a dark border and a little of the glass inside it.
constexpr int kLcdBorderPixels = 3;
constexpr int kLcdPaddingPixels = 4;
}  // namespace

FrontPanelFrame::FrontPanelFrame(Program& program) : QGroupBox(tr("Front panel")) {
  setObjectName(QStringLiteral("fr8"));
  // The LCD's copy: 4 lines of 20 characters in a fixed-pitch font.
  lblLCD = Named(new LcdCopyView, "lblLCD");
  QFont lcdFont = QFontDatabase::systemFont(QFontDatabase::FixedFont);
  lcdFont.setStyleHint(QFont::Monospace);
  lcdFont.setPointSize(kLcdStatusPointSize);
  lcdFont.setBold(true);
  lblLCD->setFont(lcdFont);
  QPalette colours = lblLCD->palette();
  colours.setColor(QPalette::Window, QColor(0x9c, 0xbc, 0x4c));
  colours.setColor(QPalette::WindowText, QColor(0x17, 0x24, 0x0c));
  lblLCD->setPalette(colours);
  lblLCD->setBorder(kLcdBorderPixels, QColor(0x3b, 0x4a, 0x26));
  lblLCD->setMargin(kLcdPaddingPixels);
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
  Emphasise(*lblMVP, QColor(0x1d, 0x5f, 0xa8));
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
