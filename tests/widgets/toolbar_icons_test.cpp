#include "widgets/toolbar_icons.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QPixmap>

namespace orvex {
namespace {

QIcon RedSquare() {
  QPixmap pixmap(16, 16);
  pixmap.fill(Qt::red);
  return QIcon(pixmap);
}

TEST(DeferredIconTest, IsMadeAtTheFirstQuestionAndThenDrawsAsTheIconMade) {
  int made = 0;
  QIcon icon = DeferredIcon([&] {
    ++made;
    return RedSquare();
  });
  const QIcon copy = icon;
  EXPECT_FALSE(icon.isNull());
  EXPECT_EQ(made, 0);

  EXPECT_EQ(icon.actualSize(QSize(32, 32)), QSize(16, 16));
  EXPECT_EQ(icon.pixmap(16, 16).toImage(), RedSquare().pixmap(16, 16).toImage());
  EXPECT_EQ(icon.pixmap(16, 16, QIcon::Disabled).toImage(),
            RedSquare().pixmap(16, 16, QIcon::Disabled).toImage());
  const QPixmap highDpi = icon.pixmap(QSize(16, 16), 2.0);
  EXPECT_EQ(highDpi.toImage(), RedSquare().pixmap(QSize(16, 16), 2.0).toImage());
  EXPECT_EQ(highDpi.devicePixelRatio(), RedSquare().pixmap(QSize(16, 16), 2.0).devicePixelRatio());
  EXPECT_EQ(icon.availableSizes(), QList<QSize>{QSize(16, 16)});
  QImage painted(16, 16, QImage::Format_ARGB32_Premultiplied);
  painted.fill(Qt::transparent);
  QPainter painter(&painted);
  icon.paint(&painter, QRect(0, 0, 16, 16));
  painter.end();
  EXPECT_EQ(painted.pixelColor(8, 8), QColor(Qt::red));
  EXPECT_EQ(made, 1);
  // Copies share what was made.
  EXPECT_EQ(copy.pixmap(16, 16).toImage(), RedSquare().pixmap(16, 16).toImage());
  EXPECT_EQ(made, 1);
}

TEST(DeferredIconTest, AnEmptyIconMadeLaterIsNullFromThen) {
  QIcon icon = DeferredIcon([] { return QIcon(); });
  EXPECT_FALSE(icon.isNull());
  EXPECT_TRUE(icon.pixmap(16, 16).isNull());
  EXPECT_TRUE(icon.isNull());
}

TEST(StandardIconTest, IsTheStylesIconMadeOnce) {
  const QStyle& style = *QApplication::style();
  const QIcon first = StandardIcon(style, QStyle::SP_TrashIcon);
  EXPECT_EQ(StandardIcon(style, QStyle::SP_TrashIcon).cacheKey(), first.cacheKey());
  EXPECT_NE(StandardIcon(style, QStyle::SP_DirHomeIcon).cacheKey(), first.cacheKey());
  EXPECT_EQ(first.pixmap(16, 16).toImage(),
            style.standardIcon(QStyle::SP_TrashIcon).pixmap(16, 16).toImage());
}

TEST(MainImageTest, EachImageIsTheListsImage) {
  const QStyle& style = *QApplication::style();
  const QList<QIcon> list = MainImageList(style);
  ASSERT_EQ(list.size(), kMainImageCount);
  for (int index = 0; index < kMainImageCount; ++index) {
    SCOPED_TRACE(index);
    EXPECT_FALSE(list[index].isNull());
    EXPECT_EQ(MainImage(style, index).pixmap(16, 16).toImage(),
              list[index].pixmap(16, 16).toImage());
  }
  EXPECT_TRUE(MainImage(style, kMainImageCount).isNull());
}

}  // namespace
}  // namespace orvex
