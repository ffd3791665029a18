#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QRadioButton>

#include "program/program.h"
#include "widgets/setting_bindings.h"
#include "widgets/twips.h"
#include "widgets/up_down.h"
#include "windows/app/main_window.h"

namespace orvex {

const PlacementKeys frmmain::kPlacement{Key::PosLeft, Key::PosTop};

// The keys this window's controls hold while the program runs.
void frmmain::BindSettings() {
  bindings_ = std::make_unique<SettingBindings>(SettingBindings{
      {Key::Profile, cbProfile},
      {Key::Timestamp, chkTimestamp},
      {Key::Minimize, chkMinimize},
      {Key::Source, cbSource},
      {Key::Channel, cbChannel},
      {Key::RecStopH, udnRecEndHour},
      {Key::RecStopM, udnRecEndMin},
      {Key::PresetDuration, optRecDuration},
      {Key::RecStopHDir, udnRecEndHourDirect},
      {Key::RecStopMDir, udnRecEndMinDirect},
      {Key::PresetDurationDir, optRecDurationDirect},
      {Key::AddParam, edAddPar},
      {Key::ExitModeSched, cbExitModeSched},
      {Key::ExitModeNorm, cbExitModeNorm},
      {Key::AddBefore, edAddBefore},
      {Key::AddAfter, edAddAfter},
      {Key::RepeatOnce, optOnce},
      {Key::RepeatDaily, optDaily},
      {Key::RepeatWeekly, optWeekly},
      {Key::RepeatMonthly, optMonthly},
      {Key::RepeatMonday, chkMonday},
      {Key::RepeatTuesday, chkTuesday},
      {Key::RepeatWednesday, chkWednesday},
      {Key::RepeatThursday, chkThursday},
      {Key::RepeatFriday, chkFriday},
      {Key::RepeatSaturday, chkSaturday},
      {Key::RepeatSunday, chkSunday},
      {Key::RepeatNumber, udnRecurringNumber},
  });

  Options& options = program_.options;
  options.ExitModeSched.Bind([this] { return cbExitModeSched->currentIndex(); });
  options.ExitModeNorm.Bind([this] { return cbExitModeNorm->currentIndex(); });
  options.AddBefore.Bind([this] { return edAddBefore->text(); });
  options.AddAfter.Bind([this] { return edAddAfter->text(); });
  options.Board.Bind([this] { return cbBoardMan->currentIndex(); });
  options.ChannelCount.Bind([this] { return cbChannel->count(); });
  options.Source.Bind([this] { return cbSource->currentIndex(); });
  options.Channel.Bind([this] { return cbChannel->currentText(); });
  options.FileName.Bind([this] { return edFilename->text(); });
}

// Every window writes the keys it holds; Source2 is only read.
void frmmain::SaveSettings() {
  // One write of the file for all the windows' keys, instead of one for each.
  const IniFile::Batch together = program_.settings.WriteBatch();
  SaveWindowPlacement(*this, program_.settings, kPlacement);
  bindings_->SaveAll(program_.settings);
  emit program_.events.SavingSettings();
}

}  // namespace orvex
