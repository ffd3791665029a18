#pragma once

#include <QIcon>
#include <QList>

class QStyle;

namespace orvex {

// The pictures of the main toolbar, image 1 at index 0: 1 add task, 2 add task with extra time,
// 3 delete, 4 task list, 5 settings, 6 edit the tool's INI file, 7 edit "Profiles.ini",
// 8 homepage, 9 help, 10 about, 11 preview.
QList<QIcon> MainImageList(const QStyle& style);

}  // namespace orvex
