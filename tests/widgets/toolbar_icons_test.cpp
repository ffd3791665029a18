/*
 * Compares icons that are put off, cached or drawn by the program's own style with the ones Qt's
 * style gives, mostly as rendered pictures. A counter or the icon's cache key shows that an icon
 * is made once, and ExpectDrawsAlike does the wide comparison over sizes, modes and scales. The
 * last test looks through the process's mapped files for image plugins, so it depends on what ran
 * before it in the same process.
 */
#include "widgets/toolbar_icons.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QFile>
#include <QGroupBox>
#include <QImage>
#include <QPainter>
#include <QPixmap>
#include <QStyleFactory>
#include <QStyleOption>
#include <memory>
#include <utility>

#include "widgets/program_style.h"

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
  // Taken before anything is made, to show below that a copy shares the icon made later instead of
  // making its own.
  const QIcon copy = icon;
  // Asking whether it is null must not make the icon; until it is made the answer is no.
  EXPECT_FALSE(icon.isNull());
  EXPECT_EQ(made, 0);

  // The first question that needs the real icon. A 16 pixel picture isn't scaled up, so asking for
  // 32 gives 16.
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
  // This makes the icon, and not before then can it be known to be empty.
  EXPECT_TRUE(icon.pixmap(16, 16).isNull());
  EXPECT_TRUE(icon.isNull());
}

TEST(StandardIconTest, IsTheStylesIconMadeOnce) {
  const QStyle& style = *QApplication::style();
  const QIcon first = StandardIcon(style, QStyle::SP_TrashIcon);
  // Equal cache keys mean that both icons share their data, so the second call was served from
  // what the first one made. Another picture must get a key of its own.
  EXPECT_EQ(StandardIcon(style, QStyle::SP_TrashIcon).cacheKey(), first.cacheKey());
  EXPECT_NE(StandardIcon(style, QStyle::SP_DirHomeIcon).cacheKey(), first.cacheKey());
  EXPECT_EQ(first.pixmap(16, 16).toImage(),
            style.standardIcon(QStyle::SP_TrashIcon).pixmap(16, 16).toImage());
}

// Both icons draw alike at every size, mode and scale, measured, drawn and painted.
void ExpectDrawsAlike(const QIcon& ours, const QIcon& styles) {
  EXPECT_FALSE(ours.isNull());
  EXPECT_EQ(ours.availableSizes(), styles.availableSizes());
  EXPECT_EQ(ours.availableSizes(QIcon::Disabled), styles.availableSizes(QIcon::Disabled));
  for (int side : {8, 16, 20, 24, 32, 48, 128, 200}) {
    SCOPED_TRACE(side);
    const QSize size(side, side);
    EXPECT_EQ(ours.actualSize(size), styles.actualSize(size));
    for (QIcon::Mode mode : {QIcon::Normal, QIcon::Disabled, QIcon::Active, QIcon::Selected}) {
      EXPECT_EQ(ours.pixmap(size, mode).toImage(), styles.pixmap(size, mode).toImage());
    }
    const QPixmap highDpi = ours.pixmap(size, 2.0);
    EXPECT_EQ(highDpi.toImage(), styles.pixmap(size, 2.0).toImage());
    EXPECT_EQ(highDpi.devicePixelRatio(), styles.pixmap(size, 2.0).devicePixelRatio());
    QImage painted(side, side, QImage::Format_ARGB32_Premultiplied);
    // Shares the pixels until the first fill, which gives each image its own.
    QImage expected = painted;
    for (auto [icon, image] : {std::pair{&ours, &painted}, std::pair{&styles, &expected}}) {
      // A new QImage holds uninitialised pixels, and the icon may leave parts of it unpainted.
      image->fill(Qt::transparent);
      QPainter painter(image);
      icon->paint(&painter, QRect(QPoint(0, 0), size), Qt::AlignCenter, QIcon::Disabled);
    }
    EXPECT_EQ(painted, expected);
  }
}

// Without a desktop icon theme the style's pictures are Qt's own files; made from the one file
// that each size picks, they must still draw exactly as the style's icons do.
TEST(StandardIconTest, DrawsAsTheStylesIconAtEverySizeModeAndScale) {
  const QStyle& style = *QApplication::style();
  for (QStyle::StandardPixmap which :
       {QStyle::SP_FileDialogDetailedView, QStyle::SP_FileIcon, QStyle::SP_FileDialogContentsView,
        QStyle::SP_DirHomeIcon, QStyle::SP_DialogHelpButton, QStyle::SP_MessageBoxInformation,
        QStyle::SP_MediaPlay, QStyle::SP_BrowserReload, QStyle::SP_ToolBarHorizontalExtensionButton,
        QStyle::SP_ToolBarVerticalExtensionButton}) {
    SCOPED_TRACE(which);
    ExpectDrawsAlike(StandardIcon(style, which), style.standardIcon(which));
  }
}

TEST(SkipIconThemeTest, TheStylesIconsAreTheSameAndTheSearchPathsComeBack) {
  const QStyle& style = *QApplication::style();
  // Process-wide state, kept here to see that it is back once the outer guard has gone.
  const QStringList searchPaths = QIcon::themeSearchPaths();
  const QImage arrow = style.standardIcon(QStyle::SP_ArrowLeft).pixmap(16, 16).toImage();
  {
    const SkipIconTheme skip;
    EXPECT_EQ(style.standardIcon(QStyle::SP_ArrowLeft).pixmap(16, 16).toImage(), arrow);
    { const SkipIconTheme nested; }
    // The inner guard is gone and the outer one still holds, so the end of a nested guard must not
    // disturb the icons.
    EXPECT_EQ(style.standardIcon(QStyle::SP_ArrowLeft).pixmap(16, 16).toImage(), arrow);
  }
  EXPECT_EQ(QIcon::themeSearchPaths(), searchPaths);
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

// The program's style over Fusion: the toolbar's overflow arrows, either way round, draw as
// Fusion's own; other icons are Fusion's.
TEST(ProgramStyleTest, DrawsTheOverflowArrowsAsItsBaseStyle) {
  // A second Fusion, owned here, serves as the reference; the other one goes to the ProgramStyle
  // as its base.
  std::unique_ptr<QStyle> fusion(QStyleFactory::create(QStringLiteral("Fusion")));
  ProgramStyle style(QStyleFactory::create(QStringLiteral("Fusion")));
  for (Qt::LayoutDirection direction : {Qt::LeftToRight, Qt::RightToLeft}) {
    // The style learns the direction from the option alone, as no widget is passed that it could
    // be taken from.
    QStyleOption option;
    option.direction = direction;
    for (QStyle::StandardPixmap which :
         {QStyle::SP_ToolBarHorizontalExtensionButton, QStyle::SP_ToolBarVerticalExtensionButton}) {
      SCOPED_TRACE(testing::Message() << which << " direction " << direction);
      ExpectDrawsAlike(style.standardIcon(which, &option), fusion->standardIcon(which, &option));
    }
  }
  EXPECT_EQ(style.standardIcon(QStyle::SP_TrashIcon).pixmap(16, 16).toImage(),
            fusion->standardIcon(QStyle::SP_TrashIcon).pixmap(16, 16).toImage());
}

// Group boxes of every kind, titled or not, checkable or not, flat or not, draw as Fusion's.
TEST(ProgramStyleTest, DrawsGroupBoxesAsItsBaseStyle) {
  std::unique_ptr<QStyle> fusion(QStyleFactory::create(QStringLiteral("Fusion")));
  ProgramStyle style(QStyleFactory::create(QStringLiteral("Fusion")));
  // Draws one box in a window made for the call, so that both styles start from the same state;
  // the box is freed with the window.
  const auto drawn = [](QStyle& with, const QString& title, bool checkable, bool flat) {
    QWidget window;
    window.setStyle(&with);
    auto* box = new QGroupBox(title, &window);
    // A style set on a widget isn't passed on to its children, so the box needs it too.
    box->setStyle(&with);
    box->setCheckable(checkable);
    box->setFlat(flat);
    box->setGeometry(0, 0, 180, 90);
    window.resize(200, 100);
    return window.grab().toImage();
  };
  for (const QString& title : {QString(), QStringLiteral("Front panel")}) {
    for (bool checkable : {false, true}) {
      for (bool flat : {false, true}) {
        SCOPED_TRACE(testing::Message() << title.toStdString() << " " << checkable << flat);
        EXPECT_EQ(drawn(style, title, checkable, flat), drawn(*fusion, title, checkable, flat));
      }
    }
  }
}

bool ImageFormatPluginLoaded() {
  // Linux lists the files mapped into the process there, and a loaded plugin shows by the folder
  // in its path. If the list can't be opened, the answer is no.
  QFile maps(QStringLiteral("/proc/self/maps"));
  return maps.open(QIODevice::ReadOnly) && maps.readAll().contains("/imageformats/");
}

// Reading a PNG of Qt's the usual way first loads every image format plugin to ask it about the
// file; the toolbar's pictures are drawn without.
TEST(ProgramStyleTest, ItsArrowsAndTheToolbarsIconsDrawnLoadNoImageFormatPlugin) {
  // A plugin that an earlier test loaded is still mapped, so this test couldn't tell who had
  // loaded it.
  if (ImageFormatPluginLoaded()) GTEST_SKIP() << "an earlier test of this process loaded one";
  ProgramStyle style(QStyleFactory::create(QStringLiteral("Fusion")));
  QList<QIcon> icons = MainImageList(style);
  for (QStyle::StandardPixmap which :
       {QStyle::SP_ToolBarHorizontalExtensionButton, QStyle::SP_ToolBarVerticalExtensionButton}) {
    icons << style.standardIcon(which);
  }
  // An icon may put off its making until it is drawn, so each one is drawn here; otherwise nothing
  // might be read and the last check would say little.
  for (const QIcon& icon : icons) EXPECT_FALSE(icon.pixmap(16, 16).isNull());
  QGroupBox box(QStringLiteral("Front panel"));
  box.setStyle(&style);
  box.resize(120, 60);
  box.grab();
  EXPECT_FALSE(ImageFormatPluginLoaded());
}

}  // namespace
}  // namespace orvex
