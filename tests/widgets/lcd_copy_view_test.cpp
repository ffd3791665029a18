#include "widgets/lcd_copy_view.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QBackingStore>
#include <QImage>
#include <QPaintEvent>
#include <QTest>
#include <QVBoxLayout>

namespace orvex {
namespace {

// Records the regions painted in a widget.
class PaintSpy : public QObject {
 public:
  explicit PaintSpy(QWidget& widget) { widget.installEventFilter(this); }
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::Paint) painted += static_cast<QPaintEvent*>(event)->region();
    return false;
  }
  QRegion painted;
};

const QString kLines = QStringLiteral(
    "20:15:00 | News 1   \n20:15-21:15 | 60 min\n"
    "REC   00:59:59      \nNext: Sa 20:15 News ");

void Style(LcdCopyView& view) {
  QFont font(QStringLiteral("Monospace"));
  font.setStyleHint(QFont::Monospace);
  font.setPointSize(9);
  view.setFont(font);
  QPalette colours = view.palette();
  colours.setColor(QPalette::Window, QColor(0x9c, 0xbc, 0x4c));
  colours.setColor(QPalette::WindowText, QColor(0x17, 0x24, 0x0c));
  view.setPalette(colours);
  view.setBorder(3, QColor(0x3b, 0x4a, 0x26));
  view.setMargin(4);
  view.setFixedSize(220, 90);
}

TEST(LcdCopyViewTest, OnlyTheChangedCharactersAreRepaintedAndNothingBeneathThem) {
  QWidget frame;
  auto* view = new LcdCopyView;
  Style(*view);
  (new QVBoxLayout(&frame))->addWidget(view);
  view->setText(kLines);
  frame.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&frame));
  QApplication::processEvents();

  PaintSpy viewPaints(*view);
  PaintSpy framePaints(frame);
  QString changed = kLines;
  changed.replace(QStringLiteral("00:59:59"), QStringLiteral("00:59:58"));
  view->setText(changed);
  EXPECT_EQ(view->text(), changed);
  QTRY_VERIFY(!viewPaints.painted.isEmpty());
  QApplication::processEvents();

  const int lineSpacing = QFontMetrics(view->font()).lineSpacing();
  const QRect third(view->contentsRect().left(), 3 + 4 + 2 * lineSpacing,
                    view->contentsRect().width(), lineSpacing);
  const QRect painted = viewPaints.painted.boundingRect();
  EXPECT_TRUE(third.contains(painted)) << painted.x() << "," << painted.y();
  EXPECT_EQ(painted.height(), third.height());
  // The last digit of the seconds, of the 20 characters of the line.
  EXPECT_LT(painted.width(), third.width() / 10);
  EXPECT_TRUE(framePaints.painted.isEmpty());

  // What the window shows after the partial repaint is what a copy drawn anew shows.
  auto* store = dynamic_cast<QImage*>(frame.backingStore()->paintDevice());
  ASSERT_NE(store, nullptr);
  const QImage shown = store->copy(QRect(view->mapTo(&frame, QPoint(0, 0)), view->size()));
  LcdCopyView fresh;
  Style(fresh);
  fresh.setText(changed);
  EXPECT_EQ(shown.convertToFormat(QImage::Format_RGB32),
            fresh.grab().toImage().convertToFormat(QImage::Format_RGB32));

  // The same text unchanged paints nothing.
  viewPaints.painted = QRegion();
  view->setText(changed);
  QApplication::processEvents();
  EXPECT_TRUE(viewPaints.painted.isEmpty());

  // Changes on the first and the last line: painted part by part, the copy still shows what one
  // drawn anew shows, and the lines between them are left alone.
  QString twoLines = changed;
  twoLines.replace(QStringLiteral("20:15:00"), QStringLiteral("20:15:01"));
  twoLines.replace(QStringLiteral("Sa 20:15 News"), QStringLiteral("a 20:15 News "));
  view->setText(twoLines);
  QTRY_VERIFY(!viewPaints.painted.isEmpty());
  QApplication::processEvents();
  EXPECT_FALSE(viewPaints.painted.intersects(third));
  fresh.setText(twoLines);
  EXPECT_EQ(store->copy(QRect(view->mapTo(&frame, QPoint(0, 0)), view->size()))
                .convertToFormat(QImage::Format_RGB32),
            fresh.grab().toImage().convertToFormat(QImage::Format_RGB32));
}

// Lines repainted one by one from the glyphs drawn before show what a copy drawn anew shows.
TEST(LcdCopyViewTest, ARepaintedCopyLooksAsOneDrawnAnew) {
  LcdCopyView stepped;
  Style(stepped);
  stepped.setText(kLines);
  stepped.grab();
  const QString later = QStringLiteral("20:16:00 | Sport    \n\nIDLE\n");
  stepped.setText(later);
  LcdCopyView fresh;
  Style(fresh);
  fresh.setText(later);
  const QImage image = stepped.grab().toImage();
  EXPECT_EQ(image, fresh.grab().toImage());

  // Text drawn in the text colour, inside the border.
  bool dark = false;
  for (int x = 7; x < image.width() - 7 && !dark; ++x) {
    for (int y = 7; y < 7 + QFontMetrics(fresh.font()).lineSpacing() && !dark; ++y) {
      dark = image.pixelColor(x, y).lightness() < 60;
    }
  }
  EXPECT_TRUE(dark);
  EXPECT_EQ(image.pixelColor(1, 1), QColor(0x3b, 0x4a, 0x26));
  EXPECT_EQ(image.pixelColor(image.width() - 6, image.height() - 6), QColor(0x9c, 0xbc, 0x4c));
}

}  // namespace
}  // namespace orvex
