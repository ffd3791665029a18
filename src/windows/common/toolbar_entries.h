#pragma once

#include <QIcon>
#include <QList>
#include <QString>
#include <span>

class QToolBar;

namespace orvex {

// One place of a toolbar, counted from 1 with the separators as its click handler counts them:
// the number of its image in the window's image list, counted from 1, or 0 for a separator.
struct ToolbarEntry {
  int image;
  const char* toolTip;
};

// Adds the entries in their order, so that an action's place in actions() tells its position:
// a separator, or an action with its image and tool tip, whose text is `caption` of the tool
// tip, or the tool tip itself without one.
void AddToolbarEntries(QToolBar& toolbar, std::span<const ToolbarEntry> entries,
                       const QList<QIcon>& images,
                       QString (*caption)(const QString& toolTip) = nullptr);

}  // namespace orvex
