#pragma once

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

}  // namespace orvex
