#include "widgets/lcd_copy_view.h"

#include <QEvent>
#include <QFontMetrics>
#include <QPaintEvent>
#include <QPainter>
#include <algorithm>

namespace orvex {

LcdCopyView::LcdCopyView(QWidget* parent) : QWidget(parent) {
  // Every pixel is painted here: Qt then leaves whatever lies beneath alone.
  setAttribute(Qt::WA_OpaquePaintEvent);
  Measure();
}

void LcdCopyView::Measure() {
  const QFontMetrics metrics(font());
  lineSpacing_ = metrics.lineSpacing();
  ascent_ = metrics.ascent();
}

void LcdCopyView::setText(const QString& text) {
  if (text == text_) return;
  const QStringList lines = text.split(QLatin1Char('\n'));
  const qsizetype count = std::max(lines.size(), lines_.size());
  for (qsizetype line = 0; line < count; ++line) {
    const QString& before = line < lines_.size() ? lines_[line] : QString();
    const QString& after = line < lines.size() ? lines[line] : QString();
    if (before != after) update(LineRect(static_cast<int>(line)));
  }
  text_ = text;
  lines_ = lines;
}

void LcdCopyView::setMargin(int pixels) {
  margin_ = pixels;
  update();
}

void LcdCopyView::setBorder(int pixels, const QColor& colour) {
  border_ = pixels;
  borderColour_ = colour;
  setContentsMargins(pixels, pixels, pixels, pixels);
  update();
}

QSize LcdCopyView::sizeHint() const {
  const QFontMetrics metrics(font());
  int width = 0;
  for (const QString& line : lines_) width = std::max(width, metrics.horizontalAdvance(line));
  const QMargins around = contentsMargins();
  return QSize(width + 2 * margin_ + around.left() + around.right(),
               static_cast<int>(lines_.size()) * metrics.lineSpacing() + 2 * margin_ +
                   around.top() + around.bottom());
}

QPoint LcdCopyView::TextOrigin() const {
  return contentsRect().topLeft() + QPoint(margin_, margin_);
}

QRect LcdCopyView::LineRect(int line) const {
  const QRect contents = contentsRect();
  return QRect(contents.left(), TextOrigin().y() + line * lineSpacing_, contents.width(),
               lineSpacing_)
      .intersected(contents);
}

const QPixmap& LcdCopyView::Glyph(QChar character) {
  auto found = glyphs_.find(character.unicode());
  if (found != glyphs_.end()) return *found;
  const QFontMetrics metrics(font());
  const qreal ratio = devicePixelRatioF();
  const QSize cell(std::max(1, metrics.horizontalAdvance(character)), lineSpacing_);
  QPixmap glyph(cell * ratio);
  glyph.setDevicePixelRatio(ratio);
  glyph.fill(palette().color(QPalette::Window));
  if (!character.isSpace()) {
    QPainter painter(&glyph);
    painter.setFont(font());
    painter.setPen(palette().color(QPalette::WindowText));
    painter.drawText(QPoint(0, ascent_), QString(character));
  }
  return *glyphs_.insert(character.unicode(), glyph);
}

void LcdCopyView::ForgetGlyphs() {
  glyphs_.clear();
  update();
}

void LcdCopyView::paintEvent(QPaintEvent* event) {
  QPainter painter(this);
  const QRect dirty = event->rect();
  const QRect contents = contentsRect();
  if (border_ > 0 && !contents.contains(dirty)) painter.fillRect(rect(), borderColour_);
  painter.fillRect(dirty.intersected(contents), palette().color(QPalette::Window));
  painter.setClipRect(contents);
  const QPoint origin = TextOrigin();
  for (qsizetype line = 0; line < lines_.size(); ++line) {
    const int y = origin.y() + static_cast<int>(line) * lineSpacing_;
    if (y >= dirty.bottom() + 1 || y + lineSpacing_ <= dirty.top()) continue;
    int x = origin.x();
    for (const QChar character : lines_[line]) {
      if (x > dirty.right()) break;
      const QPixmap& glyph = Glyph(character);
      const int width = static_cast<int>(glyph.width() / glyph.devicePixelRatio());
      if (x + width > dirty.left()) painter.drawPixmap(x, y, glyph);
      x += width;
    }
  }
}

void LcdCopyView::changeEvent(QEvent* event) {
  if (event->type() == QEvent::FontChange) Measure();
  if (event->type() == QEvent::FontChange || event->type() == QEvent::PaletteChange) {
    ForgetGlyphs();
  }
  QWidget::changeEvent(event);
}

}  // namespace orvex
