/*
 * Shows an emulated front panel as a window with a dot-matrix display, an LED and push buttons.
 * The panel object holds the state: buttons report presses and releases to it, and its Changed
 * signal makes the display repaint by reading rows, LED and on/off state afresh. For each cell
 * GlyphOf picks a dot pattern and DrawCell paints it. View and display keep only references, so
 * the panel must outlive them.
 */
#include "widgets/emulated_panel_view.h"

#include <QFontDatabase>
#include <QHBoxLayout>
#include <QImage>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>

#include "core/windows_1252.h"
#include "platform/emulated_front_panel.h"
#include "widgets/dot_font.h"

namespace orvex {

namespace {

using Panel = platform::EmulatedFrontPanel;
using Glyph = std::array<std::uint8_t, Panel::kCharacterRows>;

constexpr int kGlyphColumns = 5;
// Ordinary characters use the upper seven rows; the eighth is the cursor's.
constexpr int kFontRows = 7;
constexpr int kDot = 3;
constexpr int kDotGap = 1;
constexpr int kCellGap = 3;
constexpr int kMargin = 10;
constexpr int kDotPitch = kDot + kDotGap;
// 5 * 4 + 3 = 23 pixels. The pitch already includes a gap after the last dot, so neighbouring
// characters stand 4 pixels apart.
constexpr int kCellWidth = kGlyphColumns * kDotPitch + kCellGap;
constexpr int kCellHeight = Panel::kCharacterRows * kDotPitch + kCellGap;
constexpr int kLedSize = 14;

const QColor kBackground(0x9c, 0xbc, 0x4c);
const QColor kDotOn(0x17, 0x24, 0x0c);
const QColor kDotOff(0x92, 0xb1, 0x45);
const QColor kLedOn(0xff, 0x30, 0x20);
const QColor kLedOff(0x50, 0x18, 0x14);

const char* const kButtonTexts[Panel::kButtons] = {"1  Duration", "2  Record", "3", "4  Channel -",
                                                   "5  Channel +"};

// Beyond ASCII, a character of the desktop's fixed font sampled onto the dot grid: capitals fill
// the upper seven rows, descenders reach the eighth.
Glyph RasterGlyph(std::uint8_t code) {
  // Each dot is judged from a 12 x 12 pixel block, so the character is drawn on a 60 x 96 image
  // first.
  constexpr int kSample = 12;
  constexpr double kInkShare = 0.35;
  QImage image(kGlyphColumns * kSample, Panel::kCharacterRows * kSample, QImage::Format_Grayscale8);
  image.fill(Qt::white);
  {
    // The inner scope ends the painter before the image's pixels are read below.
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    QFont font = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    // A trial size to measure the font: if its capitals are 70 pixels high at 100, the size
    // becomes 100 * 84 / 70 = 120, which makes them fill seven rows of 12.
    font.setPixelSize(100);
    const double capHeight = QFontMetricsF(font).capHeight();
    font.setPixelSize(qRound(100.0 * kFontRows * kSample / capHeight));
    painter.setFont(font);
    painter.setPen(Qt::black);
    const QFontMetricsF metrics(font);
    const QChar character = Windows1252Char(code);
    // Squeezed sideways onto the five columns, as the ROM's glyphs are narrower than a font's.
    const double width = std::max(metrics.horizontalAdvance(character), 1.0);
    // Scales the character's advance to the full image width and leaves the height alone. The
    // lower bound of 1.0 avoids dividing by zero for a character without an advance.
    painter.scale(image.width() / width, 1.0);
    // The y value is the baseline, at the bottom of the seventh row, so only what hangs below it
    // reaches the eighth.
    painter.drawText(QPointF(0, kFontRows * kSample), QString(character));
  }
  Glyph glyph{};
  for (int row = 0; row < Panel::kCharacterRows; ++row) {
    for (int column = 0; column < kGlyphColumns; ++column) {
      int dark = 0;
      for (int y = 0; y < kSample; ++y) {
        const uchar* line = image.constScanLine(row * kSample + y);
        for (int x = 0; x < kSample; ++x) dark += 255 - line[column * kSample + x];
      }
      // A dot is lit when its block is more than 35% dark, that is above 0.35 * 255 * 144 = 12852.
      if (dark > kInkShare * 255 * kSample * kSample) {
        // The leftmost column goes to bit 4, the order that kDotFont uses and DrawCell reads.
        glyph[row] |= 1 << (kGlyphColumns - 1 - column);
      }
    }
  }
  return glyph;
}

}  // namespace

class EmulatedPanelView::Display final : public QWidget {
 public:
  explicit Display(Panel& panel) : panel_(panel) {
    setObjectName(QStringLiteral("EmulatedPanelDisplay"));
    // The gap after the last column and row is taken off again; the LED and one more margin are
    // added on the right.
    setFixedSize(2 * kMargin + Panel::kColumns * kCellWidth - kCellGap + kLedSize + kMargin,
                 2 * kMargin + Panel::kRows * kCellHeight - kCellGap);
    // Qt no longer clears the widget before painting, so paintEvent has to fill the whole
    // rectangle itself.
    setAttribute(Qt::WA_OpaquePaintEvent);
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    painter.fillRect(rect(), kBackground);
    for (int row = 0; row < Panel::kRows; ++row) {
      const auto codes = panel_.Row(row);
      for (int column = 0; column < Panel::kColumns; ++column) {
        // With the display off, an empty glyph still paints every dot in the unlit colour, so the
        // grid stays visible.
        DrawCell(painter, kMargin + column * kCellWidth, kMargin + row * kCellHeight,
                 panel_.DisplayOn() ? GlyphOf(codes[column]) : Glyph{});
      }
    }
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(panel_.LedOn() ? kLedOn : kLedOff);
    painter.drawEllipse(width() - kMargin - kLedSize, kMargin, kLedSize, kLedSize);
  }

 private:
  // Custom characters are fetched at each paint because their patterns can change; fixed ones come
  // from the font table, and the remaining codes are rasterised once and kept in rom_.
  Glyph GlyphOf(std::uint8_t code) {
    // The eight codes below 8 show the character generator's RAM as it stands.
    if (code < Panel::kCustomCharacters) return panel_.CustomCharacter(code);
    if (code >= kFirstDotFontCode && code <= kLastDotFontCode) {
      return kDotFont[code - kFirstDotFontCode];
    }
    auto found = rom_.constFind(code);
    if (found == rom_.constEnd()) found = rom_.insert(code, RasterGlyph(code));
    return *found;
  }

  static void DrawCell(QPainter& painter, int left, int top, const Glyph& glyph) {
    for (int row = 0; row < Panel::kCharacterRows; ++row) {
      for (int column = 0; column < kGlyphColumns; ++column) {
        const bool on = (glyph[row] >> (kGlyphColumns - 1 - column)) & 1;
        painter.fillRect(left + column * kDotPitch, top + row * kDotPitch, kDot, kDot,
                         on ? kDotOn : kDotOff);
      }
    }
  }

  Panel& panel_;
  QHash<std::uint8_t, Glyph> rom_;
};

EmulatedPanelView::EmulatedPanelView(Panel& panel, QWidget* parent)
    : QWidget(parent, Qt::Window), panel_(panel), display_(new Display(panel)) {
  setObjectName(QStringLiteral("frmEmulatedPanel"));
  setWindowTitle(tr("Front panel (emulated)"));
  auto* buttonRow = new QHBoxLayout;
  for (int button = 1; button <= Panel::kButtons; ++button) {
    auto* push = new QPushButton(QString::fromLatin1(kButtonTexts[button - 1]));
    push->setObjectName(QStringLiteral("cmdPanelButton%1").arg(button));
    // A click leaves the keyboard focus where it was.
    push->setFocusPolicy(Qt::NoFocus);
    // Press and release are passed on separately rather than as one click, so the panel can tell
    // how long a button is held. Panel buttons count from 1, the arrays here from 0.
    connect(push, &QPushButton::pressed, this, [this, button] { panel_.PressButton(button); });
    connect(push, &QPushButton::released, this, [this, button] { panel_.ReleaseButton(button); });
    buttonRow->addWidget(push);
    buttons_[button - 1] = push;
  }
  auto* layout = new QVBoxLayout(this);
  // The display was created without a parent; adding it to this view's layout makes it a child,
  // which the view deletes.
  layout->addWidget(display_, 0, Qt::AlignHCenter);
  layout->addLayout(buttonRow);
  // Keeps the window at the size its contents need, so the user cannot resize it.
  layout->setSizeConstraint(QLayout::SetFixedSize);
  // update() only queues a repaint, so several changes in quick succession can share one.
  connect(&panel_, &Panel::Changed, display_, qOverload<>(&QWidget::update));
}

}  // namespace orvex
