#pragma once

#include <QColor>
#include <QHash>
#include <QPixmap>
#include <QString>
#include <QStringList>
#include <QWidget>
#include <array>

class QPainter;

namespace orvex {

// An on-screen copy of the LCD: lines of text in a fixed-pitch font on a plain background,
// optionally inside a border. The copy is refreshed every second while mostly nothing changes,
// so it paints itself whole (nothing beneath it is repainted), repaints only the characters of
// a line that changed, and draws each character of a font once into a cell that later paints
// copy.
// Colours: the palette's Window (background) and WindowText roles.
class LcdCopyView final : public QWidget {
  Q_OBJECT
 public:
  explicit LcdCopyView(QWidget* parent = nullptr);

  // Lines apart by "\n"; the text as given is what text() returns.
  void setText(const QString& text);
  QString text() const { return text_; }
  // Room kept free around the text inside the border.
  void setMargin(int pixels);
  int margin() const { return margin_; }
  void setBorder(int pixels, const QColor& colour);

  QSize sizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void changeEvent(QEvent* event) override;

 private:
  // Where the text begins; its lines follow one line spacing apart.
  QPoint TextOrigin() const;
  QRect LineRect(int line) const;
  // Where the line changes from one text to the other.
  QRect ChangedPart(int line, const QString& before, const QString& after);
  int Advance(QStringView text) const;
  int AdvanceOf(QChar character) const;
  void Measure();
  const QPixmap& Glyph(QChar character);
  // The background and the characters inside one part of the region to paint.
  void PaintCells(QPainter& painter, const QRect& dirty);
  // Whether a part lies wholly within the cells of the lines' characters.
  bool InsideTheText(const QRect& part) const;
  void ForgetGlyphs();

  // The text's lines, split anew after a change while hidden.
  const QStringList& Lines() const;

  QString text_;
  mutable QStringList lines_;
  mutable bool linesCurrent_ = true;
  int margin_ = 0;
  int border_ = 0;
  QColor borderColour_;
  int lineSpacing_ = 0;
  // What the LCD shows is ASCII; other characters ask the font each time.
  std::array<int, 128> asciiAdvances_{};
  int ascent_ = 0;
  QHash<char16_t, QPixmap> glyphs_;
};

}  // namespace orvex
