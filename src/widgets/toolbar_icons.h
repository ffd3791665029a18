#pragma once

#include <QIcon>
#include <QList>
#include <QPixmap>
#include <QStringList>
#include <QStyle>
#include <functional>
#include <optional>

namespace orvex {

// The style's standard icon, made once per style and shared by the toolbars. Where the style
// would fall back to Qt's own pictures, only the size that is drawn is decoded.
QIcon StandardIcon(const QStyle& style, QStyle::StandardPixmap which);

// The overflow arrow of a toolbar (SP_ToolBarHorizontalExtensionButton or
// SP_ToolBarVerticalExtensionButton) where the style draws Qt's own files, with only the size
// drawn decoded, when first drawn; none for another icon or style. Every toolbar makes one and
// few ever show it.
std::optional<QIcon> ToolbarExtensionIcon(const QStyle& style, QStyle::StandardPixmap which,
                                          const QStyleOption* option);

// One of Qt's own style pictures, ":/qt-project.org/styles/commonstyle/images/<name>.png", read
// as the PNG it is: a reader left to guess, as QIcon's own, first loads every image format plugin
// (0.2 MB) to ask it about the file.
QPixmap StylePicture(const QString& name);

// Whether Fusion draws for `style`, behind any proxies of it.
bool DrawnByFusion(const QStyle& style);

// While it lives and the desktop has no icon theme, icons are not looked up in a theme: the
// applications' hicolor theme holds no action icons, and reading its index costs more than the
// rest of the main window's icons. The style then makes its own, as it does after a vain look.
class SkipIconTheme {
 public:
  SkipIconTheme();
  ~SkipIconTheme();
  SkipIconTheme(const SkipIconTheme&) = delete;
  SkipIconTheme& operator=(const SkipIconTheme&) = delete;

 private:
  QStringList searchPaths_;
  bool active_ = false;
};

// An icon that `make` builds the first time it is drawn or measured, for a window that is hidden
// at start; until then it is a non-null icon of unknown pictures.
QIcon DeferredIcon(std::function<QIcon()> make);

// The pictures of the main toolbar, image 1 at index 0: 1 add task, 2 add task with extra time,
// 3 delete, 4 task list, 5 settings, 6 edit the tool's INI file, 7 edit "Profiles.ini",
// 8 homepage, 9 help, 10 about, 11 preview.
QList<QIcon> MainImageList(const QStyle& style);
inline constexpr int kMainImageCount = 11;
// Image index + 1 of that list alone.
QIcon MainImage(const QStyle& style, int index);

}  // namespace orvex
