#include "widgets/lcd_copy_view.h"

#include <QEvent>
#include <QFontMetrics>
#include <QPaintEvent>
#include <QPainter>
#include <QRegion>
#include <QStringTokenizer>
#include <algorithm>
#include <utility>

namespace orvex {

LcdCopyView::LcdCopyView(QWidget* parent) : QWidget(parent) {
  // Every pixel is painted here: Qt then leaves whatever lies beneath alone.
  setAttribute(Qt::WA_OpaquePaintEvent);
  // The text's place is asked for at every refresh; a desktop window has no safe area, and
  // asking the window for one would map the widget to it each time.
  setAttribute(Qt::WA_ContentsMarginsRespectsSafeArea, false);
  Measure();
}

void LcdCopyView::Measure() {
  const QFontMetrics metrics(font());
  lineSpacing_ = metrics.lineSpacing();
  ascent_ = metrics.ascent();
  for (std::size_t code = 0; code < asciiAdvances_.size(); ++code) {
    asciiAdvances_[code] = metrics.horizontalAdvance(QChar(static_cast<char16_t>(code)));
  }
}

int LcdCopyView::AdvanceOf(QChar character) const {
  const char16_t code = character.unicode();
  if (code < asciiAdvances_.size()) return asciiAdvances_[code];
  return QFontMetrics(font()).horizontalAdvance(character);
}

void LcdCopyView::setText(const QString& text) {
  if (text == text_) return;
  // A hidden copy is painted whole when it is shown: its lines are split when first needed.
  if (!isVisible()) {
    text_ = text;
    linesCurrent_ = false;
    return;
  }
  Lines();  // the lines shown, of the text before this one
  text_ = text;
  // Line by line against the lines shown: only a changed line is made anew.
  QRegion changed;
  qsizetype line = 0;
  for (const QStringView is : QStringTokenizer(text, u'\n')) {
    if (line == lines_.size()) lines_.append(QString());
    if (lines_[line] != is) {
      const QString was = std::exchange(lines_[line], is.toString());
      changed += ChangedPart(static_cast<int>(line), was, lines_[line]);
    }
    ++line;
  }
  while (lines_.size() > line) {
    changed += ChangedPart(static_cast<int>(lines_.size() - 1), lines_.last(), QString());
    lines_.removeLast();
  }
  // Painted at once: a request for later would wake the event loop a second time each second.
  if (!changed.isEmpty()) repaint(changed);
}

const QStringList& LcdCopyView::Lines() const {
  if (!linesCurrent_) {
    lines_ = text_.split(QLatin1Char('\n'));
    linesCurrent_ = true;
  }
  return lines_;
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
  for (const QString& line : Lines()) width = std::max(width, metrics.horizontalAdvance(line));
  const QMargins around = contentsMargins();
  return QSize(width + 2 * margin_ + around.left() + around.right(),
               static_cast<int>(Lines().size()) * metrics.lineSpacing() + 2 * margin_ +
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

int LcdCopyView::Advance(QStringView text) const {
  int width = 0;
  for (const QChar character : text) width += AdvanceOf(character);
  return width;
}

QRect LcdCopyView::ChangedPart(int line, const QString& before, const QString& after) {
  // The clock's seconds change a character or two: only those cells are painted again.
  qsizetype first = 0;
  while (first < before.size() && first < after.size() && before[first] == after[first]) ++first;
  qsizetype lastBefore = before.size();
  qsizetype lastAfter = after.size();
  while (lastBefore > first && lastAfter > first &&
         before[lastBefore - 1] == after[lastAfter - 1]) {
    --lastBefore;
    --lastAfter;
  }
  const QStringView changedBefore = QStringView(before).mid(first, lastBefore - first);
  const QStringView changedAfter = QStringView(after).mid(first, lastAfter - first);
  const QRect whole = LineRect(line);
  const int left = TextOrigin().x() + Advance(QStringView(before).first(first));
  const int widthBefore = Advance(changedBefore);
  const int widthAfter = Advance(changedAfter);
  // Characters of other widths move what follows them.
  const int right = widthBefore == widthAfter ? left + widthAfter : whole.right() + 1;
  return QRect(QPoint(left, whole.top()), QPoint(right - 1, whole.bottom())).intersected(whole);
}

const QPixmap& LcdCopyView::Glyph(QChar character) {
  auto found = glyphs_.find(character.unicode());
  if (found != glyphs_.end()) return *found;
  const qreal ratio = devicePixelRatioF();
  const QSize cell(std::max(1, AdvanceOf(character)), lineSpacing_);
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
  const QRect contents = contentsRect();
  if (border_ > 0 && !contents.contains(event->rect())) painter.fillRect(rect(), borderColour_);
  // Part by part: a changed second on the first line and a scrolled fourth line leave the two
  // lines between them alone. Each part is clipped to itself: within one rectangle the painter
  // copies a cell's pixels line by line, where a region of several rectangles blends them.
  const QRegion& region = event->region();
  for (const QRect& dirty : region) {
    const QRect part = dirty.intersected(contents);
    if (part.isEmpty()) continue;
    // A region of one rectangle within the border is that clip already.
    if (region.rectCount() > 1 || part != dirty) painter.setClipRect(part);
    PaintCells(painter, part);
  }
}

bool LcdCopyView::InsideTheText(const QRect& part) const {
  const QPoint origin = TextOrigin();
  const QStringList& lines = Lines();
  if (lineSpacing_ <= 0 || part.top() < origin.y() || part.left() < origin.x()) return false;
  const qsizetype last = (part.bottom() - origin.y()) / lineSpacing_;
  if (last >= lines.size()) return false;
  for (qsizetype line = (part.top() - origin.y()) / lineSpacing_; line <= last; ++line) {
    if (part.right() >= origin.x() + Advance(lines[line])) return false;
  }
  return true;
}

void LcdCopyView::PaintCells(QPainter& painter, const QRect& dirty) {
  if (dirty.isEmpty()) return;
  // Every glyph fills its cell with the background: only a part reaching beyond the text's
  // cells needs a fill of its own.
  if (!InsideTheText(dirty)) painter.fillRect(dirty, palette().color(QPalette::Window));
  const QPoint origin = TextOrigin();
  const QStringList& lines = Lines();
  for (qsizetype line = 0; line < lines.size(); ++line) {
    const int y = origin.y() + static_cast<int>(line) * lineSpacing_;
    if (y >= dirty.bottom() + 1 || y + lineSpacing_ <= dirty.top()) continue;
    int x = origin.x();
    for (const QChar character : lines[line]) {
      if (x > dirty.right()) break;
      const int width = AdvanceOf(character);
      if (x + width > dirty.left()) painter.drawPixmap(x, y, Glyph(character));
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
