#pragma once

class QKeyEvent;
class QObject;

namespace orvex {

class frmmain;

// Toolbar positions, counted from 1 with the separators.
inline constexpr int kAddTaskPosition = 2;
inline constexpr int kAddTaskWithTimePosition = 3;

// A click on the main toolbar's button at the position.
void tbMain_ButtonClick(frmmain& window, int position);

// The key preview of all the program's windows: sees a key press before the control that has
// the focus. True when the key was used and goes no further.
bool Screen_KeyPreview(frmmain& window, QObject* receiver, const QKeyEvent& key);

// Wires the toolbar's clicks and installs the key preview for the whole application.
void ConnectToolbarShortcuts(frmmain& window);

}  // namespace orvex
