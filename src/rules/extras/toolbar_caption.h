#pragma once

#include <QString>

namespace orvex {

// The short text a toolbar button shows beside its icon: its tool tip without the key in
// brackets at the end ("Add Task [F2]" shows "Add Task").
QString ToolbarCaption(const QString& toolTip);

}  // namespace orvex
