#pragma once

#include <QObject>
#include <QString>
#include <functional>

#include "rules/guide/guide_copy.h"

namespace orvex {

// A value shown by a control of one window that handlers of other windows need. The window that
// holds the control binds it when it builds the control, so a read always gives what the control
// shows at that moment; until then it reads as the type's empty value.
template <typename T>
class Option {
 public:
  void Bind(std::function<T()> read) { read_ = std::move(read); }
  T operator()() const { return read_ ? read_() : T{}; }

 private:
  std::function<T()> read_;
};

// The options view: what handlers read from controls of windows other than their own. No handler
// reaches into another window's widgets; it reads here.
struct Options {
  // Held by the settings dialog.
  Option<QString> RecordingTool;
  Option<QString> RecordingsFolder;
  Option<QString> VlcFolder;
  Option<QString> GuideFolder;
  Option<QString> MediaPlayerFolder;
  Option<bool> UseGuide;
  Option<bool> ReadSensor;
  Option<QString> SensorNumber;
  Option<bool> UseLcd;
  Option<QString> LcdPort;
  Option<bool> UseLed;
  Option<bool> IdleClock;
  Option<bool> NextOnExit;
  Option<bool> Next4OnExit;
  Option<bool> Next3OnExit;
  Option<bool> InfoPanel;
  Option<bool> InfoPanelTransparent;
  Option<bool> InfoPanelOnTop;
  Option<QString> Account;
  Option<QString> Password;
  Option<QString> DefaultDuration;
  // Minutes before a recording that the PC is woken from a power-off, for booting.
  Option<QString> WakeMargin;
  Option<int> Language;
  Option<bool> MultipleCards;
  Option<bool> MediaServerVeto;
  Option<int> FileNameFormat;
  Option<bool> MediaPlayerFiles;
  Option<bool> MediaPlayerDateTime;

  // Held by the main window.
  Option<int> ExitModeSched;
  Option<int> ExitModeNorm;
  Option<QString> AddBefore;
  Option<QString> AddAfter;
  Option<int> Board;
  // How many entries of the channel catalogue the channel box holds.
  Option<int> ChannelCount;
  Option<int> Source;
  Option<QString> Channel;
  Option<QString> FileName;

  // Held by the favourites window.
  Option<QString> AddParams2;
  Option<int> Board2;
};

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
  // The toolbar and the function keys: show the settings dialog; from the favourites window,
  // schedule its selected row or delete its task.
  void ShowSettingsRequested();
  void AddTaskFromFavouritesRequested(bool withAdditionalTime);
  void DeleteTaskRequested();
};

}  // namespace orvex
