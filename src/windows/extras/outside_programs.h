#pragma once

class QWidget;

namespace orvex {

class Program;

// The commands of the toolbar and the function keys that reach beyond the main window. The
// owner is the window the user acted in; messages belong to it.

// Shows the settings dialog.
void ShowSettings(Program& program);
// Opens the manual with the desktop's handler, or says that it or the desktop's opener is
// missing.
void OpenHelp(Program& program, QWidget* owner);
// Plays the current or last recording in the media player; not waited for.
void PreviewRecording(Program& program);
// The recording tool's INI file and the profile file in the desktop's editor, and the home page
// in the browser; a missing or failing opener is said.
void EditRecToolIni(Program& program, QWidget* owner);
void EditProfiles(Program& program, QWidget* owner);
void OpenHomePage(Program& program, QWidget* owner);
void ShowAbout(Program& program, QWidget* owner);
// Starts the TV guide on the guide folder of the settings; not waited for. Says why when there
// is no folder yet or the guide cannot be started.
void OpenGuide(Program& program, QWidget* owner);

}  // namespace orvex
