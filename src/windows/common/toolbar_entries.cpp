/*
 * Turns a table of entries into toolbar actions and separators.
 */
#include "windows/common/toolbar_entries.h"

#include <QAction>
#include <QToolBar>

namespace orvex {

void AddToolbarEntries(QToolBar& toolbar, std::span<const ToolbarEntry> entries,
                       const QList<QIcon>& images, QString (*caption)(const QString& toolTip)) {
  for (const ToolbarEntry& entry : entries) {
    if (entry.image == 0) {
      toolbar.addSeparator();
      continue;
    }
    const QString toolTip = QLatin1String(entry.toolTip);
    // Image 1 is list index 0; a number past the list's end gives an empty icon, as value() then
    // returns a default.
    QAction* action = toolbar.addAction(images.value(entry.image - 1), QString());
    action->setText(caption != nullptr ? caption(toolTip) : toolTip);
    action->setToolTip(toolTip);
  }
}

}  // namespace orvex
