#pragma once

#include <QIcon>
#include <QList>
#include <QStyle>
#include <functional>

namespace orvex {

// The style's standard icon, made once per style: making one reads the icon theme and decodes
// every size of its pictures, and the toolbars share them.
QIcon StandardIcon(const QStyle& style, QStyle::StandardPixmap which);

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
