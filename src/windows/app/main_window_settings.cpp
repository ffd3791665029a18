#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QRadioButton>

#include "program/program.h"
#include "widgets/setting_bindings.h"
#include "widgets/twips.h"
#include "widgets/up_down.h"
#include "windows/app/main_window.h"
#include "windows/recording/record_now_frame.h"
#include "windows/recording/what_to_record_frame.h"
#include "windows/scheduling/schedule_frame.h"

namespace orvex {

const PlacementKeys frmmain::kPlacement{Key::MainPosLeft, Key::MainPosTop};

// The keys this window's controls hold while the program runs; the frames bind the options
// other windows read of them.
void frmmain::BindSettings() {
  bindings_ = std::make_unique<SettingBindings>(SettingBindings{
      {Key::Profile, whatToRecord->cbProfile},
      {Key::Timestamp, whatToRecord->chkTimestamp},
      {Key::Minimize, whatToRecord->chkMinimize},
      {Key::Source, whatToRecord->cbSource},
      {Key::Channel, whatToRecord->cbChannel},
      {Key::RecStopH, schedule->limit.udnRecEndHour},
      {Key::RecStopM, schedule->limit.udnRecEndMin},
      {Key::PresetDuration, schedule->limit.optDuration},
      {Key::RecStopHDir, recordNow->limit.udnRecEndHour},
      {Key::RecStopMDir, recordNow->limit.udnRecEndMin},
      {Key::PresetDurationDir, recordNow->limit.optDuration},
      {Key::AddParam, whatToRecord->edAddPar},
      {Key::ExitModeSched, schedule->cbExitModeSched},
      {Key::ExitModeNorm, recordNow->cbExitModeNorm},
      {Key::AddBefore, schedule->edAddBefore},
      {Key::AddAfter, schedule->edAddAfter},
      {Key::RepeatOnce, schedule->optOnce},
      {Key::RepeatDaily, schedule->optDaily},
      {Key::RepeatWeekly, schedule->optWeekly},
      {Key::RepeatMonthly, schedule->optMonthly},
      {Key::RepeatMonday, schedule->chkMonday},
      {Key::RepeatTuesday, schedule->chkTuesday},
      {Key::RepeatWednesday, schedule->chkWednesday},
      {Key::RepeatThursday, schedule->chkThursday},
      {Key::RepeatFriday, schedule->chkFriday},
      {Key::RepeatSaturday, schedule->chkSaturday},
      {Key::RepeatSunday, schedule->chkSunday},
      {Key::RepeatNumber, schedule->udnRecurringNumber},
  });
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
