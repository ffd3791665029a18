#pragma once

#include <QObject>
#include <QString>
#include <functional>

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
  // The settings dialog's "several capture boards" changed.
  void MultipleCardsChanged(bool on);
  // The main window closes: every window writes its settings, then the others unload.
  void SavingSettings();
  void Unloading();
  // The task inventory read the job list or the info list anew.
  void JobListChanged();
  void InfoListChanged();
  // Something asks the main window to close as the system's close message would.
  void CloseRequested();
  // The toolbar and the function keys: show the settings dialog; refresh the task view
  // (RefreshTasks); from the favourites window, schedule its selected row or delete its task.
  void ShowSettingsRequested();
  void RefreshTasksRequested();
  void AddTaskFromFavouritesRequested(bool withAdditionalTime);
  void DeleteTaskRequested();
};

}  // namespace orvex
