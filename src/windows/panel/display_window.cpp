/*
 * Floats a copy of the LCD text on the desktop while the main window is minimized.
 * FollowMainWindow puts an event filter on the main window; each change of its state is turned
 * into a size number, and that number shows or hides the panel. The same filter watches the label,
 * which covers the whole panel, so its mouse events drag the panel or bring the main window back.
 * The text itself arrives through ShowLcdCopyIn.
 */
#include "windows/panel/display_window.h"

#include <QEvent>
#include <QFontDatabase>
#include <QMouseEvent>
#include <QVBoxLayout>

#include "program/program.h"
#include "widgets/lcd_copy_view.h"
#include "widgets/system_colours.h"
#include "widgets/twips.h"
#include "widgets/window_alpha.h"
#include "windows/panel/front_panel.h"

namespace orvex {

namespace {
constexpr int kLabelMarginPixels = 3;
constexpr int kTranslucentAlpha = 164;
constexpr int kOpaqueAlpha = 255;
constexpr int kSizeRestored = 0;
constexpr int kSizeMinimized = 1;
constexpr int kSizeMaximized = 2;
}  // namespace

frmext::frmext(Program& program)
    : SecondaryWindow(program, QStringLiteral("frmext"),
                      PlacementKeys{Key::ExtPosLeft, Key::ExtPosTop, std::nullopt, std::nullopt}) {
  // No title bar: the panel is dragged by itself and brought back by a right click.
  setWindowFlags(Qt::Tool | Qt::FramelessWindowHint);
  setWindowTitle(tr("Orvex Start"));

  lblLCD2 = new LcdCopyView(this);
  lblLCD2->setObjectName(QStringLiteral("lblLCD2"));
  // "Fixedsys" where it is installed, the desktop's fixed-pitch font otherwise.
  QFont font = QFontDatabase::systemFont(QFontDatabase::FixedFont);
  font.setFamilies({QStringLiteral("Fixedsys"), font.family()});
  font.setStyleHint(QFont::TypeWriter);
  font.setPointSize(kLcdStatusPointSize);
  lblLCD2->setFont(font);
  // Without a window frame around it, the text keeps a little of the background at its edges.
  lblLCD2->setMargin(kLabelMarginPixels);
  QPalette colours = lblLCD2->palette();
  colours.setColor(QPalette::Window, QColor(142, 191, 151));
  lblLCD2->setPalette(colours);
  // Font and margin are set before this line because LcdCopySize measures with both. The fixed
  // size already has room for the status text and the big clock, so the panel does not change size
  // when the display switches between them.
  lblLCD2->setFixedSize(LcdCopySize(
      *lblLCD2, QSize(TwipsToPixelsX(kLcdCopyWidthTwips), TwipsToPixelsY(kLcdCopyHeightTwips))));
  lblLCD2->installEventFilter(this);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(lblLCD2);

  ShowLcdCopyIn(program_, *lblLCD2);
  connect(&program_.events, &ProgramEvents::InfoPanelTranslucencyChanged, this,
          &frmext::ApplyTranslucency);
}

void frmext::frmext_Load(const Settings& settings) {
  UseSystemTextColour(*this);
  // The label's text keeps the desktop's window-text colour on its own background.
  QPalette colours = lblLCD2->palette();
  colours.setColor(QPalette::WindowText, palette().color(QPalette::WindowText));
  lblLCD2->setPalette(colours);
  // The placement keys of this window hold only left and top, so its size comes from the label.
  resize(lblLCD2->size());
  RestorePlacement(settings);
  if (program_.options.InfoPanelTransparent()) SetWindowAlpha(*this, kTranslucentAlpha);
}

void frmext::ApplyTranslucency() {
  // Sets the alpha in both directions, unlike the load, which has to act only when the option is
  // on.
  SetWindowAlpha(*this, program_.options.InfoPanelTransparent() ? kTranslucentAlpha : kOpaqueAlpha);
}

void frmext::FollowMainWindow(QWidget& main) {
  main_ = &main;
  main.installEventFilter(this);
}

void frmext::frmmain_Message(int sizeType) {
  switch (sizeType) {
    case kSizeMinimized:
      if (!program_.options.InfoPanel()) return;
      // Changing a window flag hides a window in Qt, so the show must come after it. The option is
      // read at each minimizing, and a change to it takes effect the next time.
      setWindowFlag(Qt::WindowStaysOnTopHint, program_.options.InfoPanelOnTop());
      show();
      break;
    case kSizeRestored:
      hide();
      break;
    // A maximized main window leaves the panel as it is.
    default:
      break;
  }
}

void frmext::lblLCD2_MouseDown(Qt::MouseButton button, const QPoint& globalPosition) {
  if (button == Qt::LeftButton) {
    dragging_ = true;
    // The distance from the panel's corner to the mouse. Pressed at (510, 320) with the corner at
    // (500, 300) it is (10, 20); a move to (600, 400) then puts the corner at (590, 380).
    dragOffset_ = globalPosition - frameGeometry().topLeft();
  } else if (button == Qt::RightButton && main_ != nullptr) {
    main_->showNormal();
  }
}

void frmext::MainWindowStateChanged() {
  if (main_ == nullptr) return;
  const Qt::WindowStates state = main_->windowState();
  // Minimized is tested first because the states are flags that can be set together: a maximized
  // window that is minimized carries both.
  if (state & Qt::WindowMinimized) {
    frmmain_Message(kSizeMinimized);
  } else if (state & (Qt::WindowMaximized | Qt::WindowFullScreen)) {
    frmmain_Message(kSizeMaximized);
  } else {
    frmmain_Message(kSizeRestored);
  }
}

bool frmext::eventFilter(QObject* watched, QEvent* event) {
  if (watched == main_ && event->type() == QEvent::WindowStateChange) {
    MainWindowStateChanged();
  } else if (watched == lblLCD2) {
    switch (event->type()) {
      case QEvent::MouseButtonPress: {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        lblLCD2_MouseDown(mouse->button(), mouse->globalPosition().toPoint());
        // Press, move and release end here and do not reach the label; other events go on to the
        // base class.
        return true;
      }
      case QEvent::MouseMove: {
        // The panel follows the mouse for as long as the left button stays down.
        const auto* mouse = static_cast<QMouseEvent*>(event);
        if (dragging_ && (mouse->buttons() & Qt::LeftButton)) {
          move(mouse->globalPosition().toPoint() - dragOffset_);
        }
        return true;
      }
      case QEvent::MouseButtonRelease:
        if (static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) dragging_ = false;
        return true;
      default:
        break;
    }
  }
  return SecondaryWindow::eventFilter(watched, event);
}

}  // namespace orvex
