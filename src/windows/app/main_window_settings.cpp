#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>

#include "program/program.h"
#include "widgets/twips.h"
#include "widgets/up_down.h"
#include "windows/app/forms.h"
#include "windows/app/main_window.h"
#include "windows/app/settings_window.h"
#include "windows/guide/favourites_window.h"
#include "windows/panel/display_window.h"
#include "windows/scheduling/task_list_window.h"

namespace orvex {

namespace {

// Each key from the control that holds it.
void Save(const Settings& settings, Key key, const QAbstractButton* button) {
  settings.WriteFlag(key, button->isChecked());
}
// A list without a selection (the channel list without a recording tool, an index past the end
// of the profiles) keeps the stored index rather than storing -1.
void Save(const Settings& settings, Key key, const QComboBox* box) {
  settings.Write(
      key, box->currentIndex() >= 0 ? QString::number(box->currentIndex()) : settings.Read(key));
}
void Save(const Settings& settings, Key key, const QLineEdit* field) {
  settings.Write(key, field->text());
}
void Save(const Settings& settings, Key key, const QLabel* label) {
  settings.Write(key, label->text());
}
void Save(const Settings& settings, Key key, const UpDown* spinner) {
  settings.Write(key, spinner->value());
}

// Twips do not map one to one onto pixels (500 twips are 33 pixels, which are 495 twips). An
// edge that has not moved since it was restored keeps its stored twips, so a window that nobody
// moved does not creep by a few twips at every run.
void SaveEdge(const Settings& settings, Key key, int pixels, int (*toPixels)(int),
              int (*toTwips)(int)) {
  const int stored = settings.ReadInt(key);
  settings.Write(key, toPixels(stored) == pixels ? stored : toTwips(pixels));
}

void SavePlacement(const QWidget& window, const Settings& settings, Key left, Key top) {
  SaveEdge(settings, left, window.x(), TwipsToPixelsX, PixelsToTwipsX);
  SaveEdge(settings, top, window.y(), TwipsToPixelsY, PixelsToTwipsY);
}

void SavePlacement(const QWidget& window, const Settings& settings, Key left, Key top, Key width,
                   Key height) {
  SavePlacement(window, settings, left, top);
  SaveEdge(settings, width, window.width(), TwipsToPixelsX, PixelsToTwipsX);
  SaveEdge(settings, height, window.height(), TwipsToPixelsY, PixelsToTwipsY);
}

}  // namespace

// Every key of the settings file but Source2, which the favourites window only reads.
void frmmain::SaveSettings() {
  const Settings& s = program_.settings;
  const frmSettings& dialog = *forms_.settings;
  const frmFavs& favs = *forms_.favs;
  // One write of the file for all keys, instead of one for each.
  const IniFile::Batch together = s.WriteBatch();

  SavePlacement(*this, s, Key::PosLeft, Key::PosTop);
  SavePlacement(*forms_.ext, s, Key::PosLeft2, Key::PosTop2);
  SavePlacement(favs, s, Key::PosLeft3, Key::PosTop3, Key::PosWidth3, Key::PosHeight3);
  SavePlacement(*forms_.tasks, s, Key::PosLeft4, Key::PosTop4, Key::PosWidth4, Key::PosHeight4);
  Save(s, Key::Profile, cbProfile);
  Save(s, Key::Timestamp, chkTimestamp);
  Save(s, Key::MediaMVP, dialog.chkMediaMVP);
  Save(s, Key::MediaMVP_DT, dialog.chkMVPAddDateTime);
  Save(s, Key::UseLCD, dialog.chkLCD);
  Save(s, Key::UseLED, dialog.chkLED);
  Save(s, Key::ReadMbm, dialog.chkReadMbm);
  Save(s, Key::MbmSensorNo, dialog.edMbmSensorNo);
  Save(s, Key::IdleClock, dialog.chkIdleClock);
  Save(s, Key::NextOnExit, dialog.chkNextOnExit);
  Save(s, Key::Next4OnExit, dialog.chkNext4OnExit);
  Save(s, Key::Next3OnExit, dialog.chkNext3OnExit);
  Save(s, Key::Transparent, dialog.chkTransparent);
  Save(s, Key::Clickfinder, dialog.chkUseCfFav);
  Save(s, Key::LCDPort, dialog.edPort);
  Save(s, Key::Minimize, chkMinimize);
  Save(s, Key::UseInfoPanel, dialog.chkExt);
  Save(s, Key::InfoPanelOnTop, dialog.chkOnTop);
  Save(s, Key::Source, cbSource);
  Save(s, Key::Channel, cbChannel);
  Save(s, Key::Language, dialog.cbLanguage);
  Save(s, Key::FilenameFormat, dialog.cbFileNameFormat);
  Save(s, Key::MultipleCards, dialog.chkMulti);
  Save(s, Key::MediaMVPNotSuspend, dialog.chkMediaMVPNotSuspend);
  Save(s, Key::DurationDef, dialog.edDurationDefault);
  Save(s, Key::RecStopH, udnRecEndHour);
  Save(s, Key::RecStopM, udnRecEndMin);
  Save(s, Key::PresetDuration, optRecDuration);
  Save(s, Key::RecStopHDir, udnRecEndHourDirect);
  Save(s, Key::RecStopMDir, udnRecEndMinDirect);
  Save(s, Key::PresetDurationDir, optRecDurationDirect);
  Save(s, Key::AddParam, edAddPar);
  Save(s, Key::ExitModeSched, cbExitModeSched);
  Save(s, Key::ExitModeNorm, cbExitModeNorm);
  Save(s, Key::PathMpg, dialog.lblPathMpg);
  Save(s, Key::PathCfDb, dialog.lblPathCfDb);
  Save(s, Key::PathVLC, dialog.lblPathVLC);
  Save(s, Key::PathMediaMVP, dialog.lblPathMediaMVP);

  Save(s, Key::AddParam2, favs.edAddPar2);
  Save(s, Key::Profile2, favs.cbProfile2);
  Save(s, Key::AddBefore, edAddBefore);
  Save(s, Key::AddAfter, edAddAfter);
  Save(s, Key::User, dialog.edUser);
  s.WritePassword(dialog.edPassword->text());

  Save(s, Key::RepeatOnce, optOnce);
  Save(s, Key::RepeatDaily, optDaily);
  Save(s, Key::RepeatWeekly, optWeekly);
  Save(s, Key::RepeatMonthly, optMonthly);
  Save(s, Key::RepeatMonday, chkMonday);
  Save(s, Key::RepeatTuesday, chkTuesday);
  Save(s, Key::RepeatWednesday, chkWednesday);
  Save(s, Key::RepeatThursday, chkThursday);
  Save(s, Key::RepeatFriday, chkFriday);
  Save(s, Key::RepeatSaturday, chkSaturday);
  Save(s, Key::RepeatSunday, chkSunday);
  Save(s, Key::RepeatNumber, udnRecurringNumber);

  Save(s, Key::RecordingTool, dialog.lblRecTool);
}

}  // namespace orvex
