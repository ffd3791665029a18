#pragma once

class QKeyEvent;
class QObject;

namespace orvex {

class frmmain;

// Toolbar positions, counted from 1 with the separators.
inline constexpr int kAddTaskPosition = 2;
inline constexpr int kAddTaskWithTimePosition = 3;
inline constexpr int kTaskListPosition = 4;
inline constexpr int kSettingsPosition = 6;
inline constexpr int kEditRecToolIniPosition = 8;
inline constexpr int kEditProfilesPosition = 9;
inline constexpr int kPreviewPosition = 11;
inline constexpr int kHomePagePosition = 13;
inline constexpr int kHelpPosition = 14;
inline constexpr int kAboutPosition = 15;

// A click on the main toolbar's button at the position.
void tbMain_ButtonClick(frmmain& window, int position);

// The key preview of all the program's windows: sees a key before the control that has the
// focus. A press acts on the function keys, a release shows the key's code in lblKey. True
// when the key was used and goes no further.
bool Screen_KeyPreview(frmmain& window, QObject* receiver, const QKeyEvent& key);

// Wires the toolbar's clicks and installs the key preview for the whole application.
void ConnectToolbarShortcuts(frmmain& window);

}  // namespace orvex
