#pragma once

#include <QObject>

#include "rules/scheduling/guide_copy.h"

namespace orvex {

// What one window tells the others happened; each window connects the signals it acts on.
class ProgramEvents : public QObject {
  Q_OBJECT
 signals:
  // The recording tool was chosen again: the channel list is read anew.
  void RecordingToolChosen();
  // Channels were imported into the recording tool's INI file: the channel list follows it.
  void ChannelsImported();
  // The settings dialog's "several capture boards" changed.
  void MultipleCardsChanged(bool on);
  // The main window closes: every window writes its settings, then the others unload.
  void SavingSettings();
  void Unloading();
  // The task inventory read the job list or the info list anew.
  void JobListChanged();
  void InfoListChanged();
  // The favourites list is to be rebuilt (FillFavList).
  void FavouritesRebuildRequested();
  // The favourites window rereads the tasks, rebuilds its list and shows itself (RefreshTasks).
  void TasksRefreshRequested();
  // The main window's buttons ask for the job list and the info list windows.
  void JobListWindowRequested();
  void InfoListWindowRequested();
  // A favourites row goes into the main window's recording fields.
  void GuideProgrammeCopied(const orvex::GuideCopy& copy);
  // Something asks the main window to close as the system's close message would.
  void CloseRequested();
  // An exit action asks for the shutdown countdown window.
  void ShutdownCountdownRequested(bool afterScheduled);
  // The on-screen copies of the LCD have a new text (Program::LcdCaption) or font size.
  void LcdCaptionChanged();
  // The front panel's port was tried: the settings dialog shows whether it can be reached.
  void LcdDriverChecked(bool available);
  // The LCD option was applied; the emulated panel's window follows it.
  void LcdOptionApplied();
  // The settings dialog's translucency box changed; the info panel follows it.
  void InfoPanelTranslucencyChanged();
  // The toolbar and the function keys: show the settings dialog.
  void ShowSettingsRequested();
};

}  // namespace orvex
