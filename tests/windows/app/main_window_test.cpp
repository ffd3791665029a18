/*
 * Runs the program's main window on a fixture with faked surroundings and checks the way of the
 * settings through it: from the ini file into the controls at loading, and from the controls back
 * into the file at the close. A test that needs stored settings writes them before LoadMain, since
 * the controls are filled there. CloseMain then stores the values, which Stored reads back as
 * text. Other tests check the tree of named controls, the toolbar and the fixed lists. Expected
 * times rest on a clock that stands at 2005-12-24 19:00.
 */
#include "windows/app/main_window.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QTimer>
#include <QToolBar>
#include <map>
#include <set>

#include "support/windows_fixture.h"
#include "widgets/on_screen.h"
#include "widgets/twips.h"
#include "widgets/up_down.h"
#include "windows/app/settings_window.h"
#include "windows/guide/favourites_window.h"
#include "windows/panel/front_panel_frame.h"
#include "windows/recording/record_now_frame.h"
#include "windows/recording/what_to_record_frame.h"
#include "windows/scheduling/schedule_frame.h"
#include "windows/scheduling/task_list_window.h"

namespace orvex::testing {
namespace {

// The texts of a box from top to bottom, to compare a whole list at once, its order included.
QStringList Entries(const QComboBox* box) {
  QStringList entries;
  for (int i = 0; i < box->count(); ++i) entries << box->itemText(i);
  return entries;
}

// Adds to the fixture the two ends of the settings file: WriteSettings prepares it before the
// window loads, and Stored reads a key as it stands there. The windows are reached through forms,
// the state behind them through program.
class MainWindowTest : public WindowsFixture {
 protected:
  void WriteSettings(const QByteArray& content) {
    WriteFile(ProgramFile(QStringLiteral("Orvex Start.ini")), content);
  }

  // The key as the file holds it, or "(absent)".
  QString Stored(Key key) const {
    // Looks the key up by section and name with a fallback of its own, so that a key that was not
    // written is told from one holding its default.
    const SettingKey& info = KeyInfo(key);
    return program->settings.ReadSetting(info.section, info.name, QStringLiteral("(absent)"));
  }
};

TEST_F(MainWindowTest, EveryControlCarriesItsName) {
  LoadMain();
  const QStringList names = {"tbMain",
                             "imgTop",
                             "tmrMain",
                             "tmrSecond",
                             "tmrMBM",
                             "tmr100",
                             "fr6",
                             "fr8",
                             "fr9",
                             "fr11",
                             "edDay",
                             "udnDay",
                             "edMonth",
                             "udnMonth",
                             "edYear",
                             "udnYear",
                             "edHour",
                             "udnHour",
                             "edMin",
                             "udnMin",
                             "cmdMonth",
                             "optRecDuration",
                             "optRecStopAt",
                             "edDuration",
                             "edDurationM",
                             "udnDurationM",
                             "edRecEndHour",
                             "udnRecEndHour",
                             "edRecEndMin",
                             "udnRecEndMin",
                             "edRecEndSec",
                             "edAddBefore",
                             "udnAddBefore",
                             "edAddAfter",
                             "udnAddAfter",
                             "cbExitModeSched",
                             "cmdTaskList",
                             "cmdInfList",
                             "optOnce",
                             "optDaily",
                             "optWeekly",
                             "optMonthly",
                             "chkMonday",
                             "chkTuesday",
                             "chkWednesday",
                             "chkThursday",
                             "chkFriday",
                             "chkSaturday",
                             "chkSunday",
                             "edRecurringNumber",
                             "udnRecurringNumber",
                             "lblFirstDay",
                             "lblFirstMonth",
                             "lblFirstYear",
                             "lblLastDay",
                             "lblLastMonth",
                             "lblLastYear",
                             "cbProfile",
                             "cbSource",
                             "lblChannel",
                             "cbChannel",
                             "edFilename",
                             "edAddPar",
                             "cbBoardMan",
                             "chkMinimize",
                             "chkTimestamp",
                             "cmdStartOTR",
                             "cmdStart",
                             "cmdStartNoLimit",
                             "cmdStop",
                             "optRecDurationDirect",
                             "optRecStopAtDirect",
                             "edDurationDirect",
                             "edDurationMDirect",
                             "udnDurationMDirect",
                             "edRecEndHourDirect",
                             "udnRecEndHourDirect",
                             "edRecEndMinDirect",
                             "udnRecEndMinDirect",
                             "edRecEndSecDirect",
                             "cbExitModeNorm",
                             "lblIndOTR",
                             "lblIndRecLim",
                             "lblIndRec",
                             "lblLCD",
                             "lblKey",
                             "lblButton",
                             "lblMVP",
                             "lbl2",
                             "lbl4",
                             "lbl6",
                             "lbl7",
                             "lbl13",
                             "lbl14",
                             "lbl16",
                             "lbl18",
                             "lbl19",
                             "lbl20",
                             "lbl21",
                             "lbl22",
                             "lbl23",
                             "lbl25",
                             "lbl26",
                             "lbl27",
                             "lbl28",
                             "lbl29",
                             "lbl30",
                             "lbl36"};
  for (const QString& name : names) {
    // Searches the whole tree below the window, for QObject because the timers are no widgets.
    // There must be exactly one hit: a name used twice fails just as a missing one does.
    EXPECT_EQ(forms.main->findChildren<QObject*>(name).size(), 1) << name.toStdString();
  }
  // The calendar is made when it is first opened.
  forms.main->schedule->cmdMonth->click();
  EXPECT_EQ(forms.main->findChildren<QObject*>(QStringLiteral("mv1")).size(), 1);
  // These belong to the favourites window and are looked up from there, not from the main window.
  for (const char* name : {"cbProfile2", "cbSource2", "cbBoard", "edAddPar2"}) {
    EXPECT_NE(forms.favs()->findChild<QWidget*>(QLatin1String(name)), nullptr) << name;
  }
}

// Each frame holds its own controls, the two limit groups' included, and none of another's.
TEST_F(MainWindowTest, EachFrameHoldsItsOwnControls) {
  LoadMain();
  // A choice of names for each frame. fr9 and fr11 hold the same kind of limit fields, many told
  // apart by the ending Direct, so a limit group built into the wrong frame shows up.
  const std::map<QString, QStringList> frames = {
      {"fr6",
       {"cbSource", "cbChannel", "lblChannel", "cbProfile", "cbBoardMan", "edFilename", "edAddPar",
        "chkTimestamp", "chkMinimize"}},
      {"fr11",
       {"optRecDurationDirect", "edDurationDirect", "edDurationMDirect", "udnDurationMDirect",
        "udnRecEndHourDirect", "edRecEndSecDirect", "lbl25", "lbl28", "cbExitModeNorm", "cmdStart",
        "cmdStop", "lblIndOTR"}},
      {"fr9",
       {"edDay", "udnMin", "cmdMonth", "optRecDuration", "edDuration", "udnDurationM",
        "edRecEndSec", "lbl19", "lbl22", "edAddAfter", "optMonthly", "chkSunday", "lblLastYear",
        "cbExitModeSched", "cmdTaskList", "cmdInfList"}},
      {"fr8", {"lblLCD", "lblKey", "lblButton", "lblMVP"}},
  };
  for (const auto& [frame, names] : frames) {
    const auto* box = forms.main->findChild<QGroupBox*>(frame);
    ASSERT_NE(box, nullptr) << frame.toStdString();
    // Goes over the names of all four frames for each box: a name must be found in its own frame
    // and must not be found in the other three. In fr8, lblLCD is found and cbSource is not.
    for (const auto& [other, otherNames] : frames) {
      for (const QString& name : otherNames) {
        EXPECT_EQ(box->findChild<QWidget*>(name) != nullptr, other == frame)
            << name.toStdString() << " in " << frame.toStdString();
      }
    }
  }
  EXPECT_EQ(forms.main->whatToRecord->objectName(), QStringLiteral("fr6"));
  EXPECT_EQ(forms.main->recordNow->objectName(), QStringLiteral("fr11"));
  EXPECT_EQ(forms.main->schedule->objectName(), QStringLiteral("fr9"));
  EXPECT_EQ(forms.main->frontPanel->objectName(), QStringLiteral("fr8"));
}

TEST_F(MainWindowTest, ToolbarHasSixteenEntriesWithTheirToolTips) {
  LoadMain();
  const QList<QAction*> entries = forms.main->tbMain->actions();
  // The loop indexes the entries up to 16, so another size has to end the test here.
  ASSERT_EQ(entries.size(), 16);
  // Positions count from 1. The six separators and the ten tips together cover all 16, so tips.at
  // is asked just for positions it holds.
  const std::set<int> separators = {1, 5, 7, 10, 12, 16};
  const std::map<int, QString> tips = {{2, "Add Task [F2]"},
                                       {3, "Add Task (with additional time) [F3]"},
                                       {4, "Task List [F4]"},
                                       {6, "Settings [F5]"},
                                       {8, "Edit Orvex.ini or VARovaru.ini"},
                                       {9, "Edit Profiles.ini"},
                                       {11, "Preview"},
                                       {13, "Homepage"},
                                       {14, "Help [F1]"},
                                       {15, "About"}};
  for (int position = 1; position <= 16; ++position) {
    const QAction* entry = entries[position - 1];
    EXPECT_EQ(entry->isSeparator(), separators.count(position) == 1) << position;
    if (entry->isSeparator()) continue;
    EXPECT_EQ(entry->toolTip(), tips.at(position)) << position;
    EXPECT_FALSE(entry->icon().isNull()) << position;
  }
  EXPECT_EQ(forms.main->imlMain.size(), 11);
}

TEST_F(MainWindowTest, FixedListsAndTheProfilesOfProfilesIni) {
  // Profile1 and Profile3 each add an entry; the empty Profile2 leaves no gap, and Profile10 isn't
  // taken over.
  WriteFile(ProgramFile(QStringLiteral("Profiles.ini")),
            "[Names]\r\nProfile1=MyHQ\r\nProfile2=\r\nProfile3=Low\r\nProfile10=Never\r\n");
  // Stored choices are positions in the finished list, counted from 0 with (default): 5 is MyHQ
  // and 6 is Low. So the names of Profiles.ini must be in the list before the choice is set.
  WriteSettings(
      "[Settings]\r\nProfile=6\r\nSource2=1\r\n[Scheduling]\r\nProfile2=5\r\nAddParam2=-q\r\n");
  LoadMain();
  const frmmain& main = *forms.main;
  const QStringList profiles = {"(default)", "DVD", "HALFD1", "SVCD", "VCD", "MyHQ", "Low"};
  EXPECT_EQ(Entries(main.whatToRecord->cbProfile), profiles);
  EXPECT_EQ(main.whatToRecord->cbProfile->currentText(), QStringLiteral("Low"));
  EXPECT_EQ(main.whatToRecord->cbProfile->maxVisibleItems(), 7);
  // Both windows fill their lists alike, but each has its own choice: Low in one, MyHQ in the
  // other.
  EXPECT_EQ(Entries(forms.favs()->cbProfile2), profiles);
  EXPECT_EQ(forms.favs()->cbProfile2->currentText(), QStringLiteral("MyHQ"));
  const QStringList boards = {"Next free board", "Board #1", "Board #2", "Board #3", "Board #4"};
  EXPECT_EQ(Entries(main.whatToRecord->cbBoardMan), boards);
  EXPECT_EQ(Entries(forms.favs()->cbBoard), boards);
  const QStringList sources = {"Tuner", "Composite", "S-Video"};
  EXPECT_EQ(Entries(main.whatToRecord->cbSource), sources);
  EXPECT_EQ(Entries(forms.favs()->cbSource2), sources);
  EXPECT_EQ(forms.favs()->cbSource2->currentText(), QStringLiteral("Composite"));
  EXPECT_EQ(forms.favs()->edAddPar2->text(), QStringLiteral("-q"));
  const QStringList exitModes = {"No Action", "Close Program", "Suspend to Disk", "Shutdown",
                                 "Shutdown (forced)"};
  EXPECT_EQ(Entries(main.schedule->cbExitModeSched), exitModes);
  EXPECT_EQ(Entries(main.recordNow->cbExitModeNorm), exitModes);
}

// The place a window at that place has once it is fitted onto the test's small screen.
QPoint OnScreen(const QWidget& window, QPoint place) {
  // Uses the size of the frame, decorations included, since that is what has to fit into the free
  // area of the screen.
  return FitOntoScreen(QRect(place, window.frameGeometry().size()),
                       window.screen()->availableGeometry());
}

TEST_F(MainWindowTest, FreshSettingsGiveTheDefaults) {
  LoadMain();
  const frmmain& main = *forms.main;
  EXPECT_TRUE(main.isVisible());
  // The default is 500 twips for both edges. The small screen can move the window away from there,
  // so the expectation goes through the same fitting.
  EXPECT_EQ(main.pos(), OnScreen(main, QPoint(TwipsToPixelsX(500), TwipsToPixelsY(500))));
  // Mapped into the window's coordinates, the front panel's frame must lie wholly inside the
  // window, so that nothing of it is cut off.
  EXPECT_TRUE(main.rect().contains(
      QRect(main.frontPanel->mapTo(&main, QPoint(0, 0)), main.frontPanel->size())));
  EXPECT_EQ(main.whatToRecord->cbProfile->currentText(), QStringLiteral("(default)"));
  EXPECT_EQ(main.whatToRecord->cbSource->currentText(), QStringLiteral("Tuner"));
  EXPECT_TRUE(main.whatToRecord->cbChannel->isEnabled());
  EXPECT_EQ(main.schedule->cbExitModeSched->currentText(), QStringLiteral("No Action"));
  EXPECT_EQ(main.recordNow->cbExitModeNorm->currentText(), QStringLiteral("No Action"));
  EXPECT_EQ(main.whatToRecord->cbBoardMan->currentText(), QStringLiteral("Next free board"));
  // Without MultipleCards there is no choice of board, so the list is locked on its first entry.
  EXPECT_FALSE(main.whatToRecord->cbBoardMan->isEnabled());
  EXPECT_EQ(main.schedule->edAddBefore->text(), QStringLiteral("05"));
  EXPECT_EQ(main.schedule->edAddAfter->text(), QStringLiteral("10"));
  EXPECT_TRUE(main.schedule->optOnce->isChecked());
  for (const QCheckBox* day :
       {main.schedule->chkMonday, main.schedule->chkTuesday, main.schedule->chkWednesday,
        main.schedule->chkThursday, main.schedule->chkFriday}) {
    EXPECT_TRUE(day->isChecked()) << day->objectName().toStdString();
  }
  EXPECT_FALSE(main.schedule->chkSaturday->isChecked());
  EXPECT_FALSE(main.schedule->chkSunday->isChecked());
  EXPECT_EQ(main.schedule->edRecurringNumber->text(), QStringLiteral("1"));
  EXPECT_TRUE(main.whatToRecord->chkTimestamp->isChecked());
  EXPECT_FALSE(main.whatToRecord->chkMinimize->isChecked());
  EXPECT_TRUE(main.schedule->limit.optDuration->isChecked());
  EXPECT_TRUE(main.recordNow->limit.optDuration->isChecked());
  // The start is now: the fake clock stands at 2005-12-24 19:00.
  EXPECT_EQ(main.schedule->edDay->text(), QStringLiteral("24"));
  EXPECT_EQ(main.schedule->edMonth->text(), QStringLiteral("12"));
  EXPECT_EQ(main.schedule->edYear->text(), QStringLiteral("05"));
  EXPECT_EQ(main.schedule->edHour->text(), QStringLiteral("19"));
  EXPECT_EQ(main.schedule->edMin->text(), QStringLiteral("00"));
  // isVisible is also false below a hidden window, so these checks say something because the
  // window itself was found visible above.
  EXPECT_FALSE(main.recordNow->lblIndOTR->isVisible());
  EXPECT_FALSE(main.recordNow->lblIndRecLim->isVisible());
  EXPECT_FALSE(main.recordNow->lblIndRec->isVisible());
  EXPECT_FALSE(main.recordNow->cmdStop->isEnabled());
  // Set while the window is loaded and cleared by a close that goes through; a refused close
  // leaves it set.
  EXPECT_TRUE(main.SavedWindowProc);
  // One hour in both units: 3600 seconds and 60 minutes. The record button shows the same
  // duration, and the stop time is 19:00 plus that hour, so 20:00.
  EXPECT_EQ(main.schedule->limit.edDuration->text(), QStringLiteral("3600"));
  EXPECT_EQ(main.schedule->limit.edDurationM->text(), QStringLiteral("60"));
  EXPECT_EQ(main.recordNow->limit.edDuration->text(), QStringLiteral("3600"));
  EXPECT_EQ(main.recordNow->limit.edDurationM->text(), QStringLiteral("60"));
  EXPECT_EQ(main.recordNow->cmdStart->text(), QStringLiteral("&Record 60 minutes"));
  EXPECT_EQ(main.recordNow->limit.edRecEndHour->text(), QStringLiteral("20"));
  EXPECT_EQ(main.recordNow->limit.edRecEndMin->text(), QStringLiteral("00"));
}

TEST_F(MainWindowTest, StoredSettingsAreRestored) {
  WriteSettings(
      "[Settings]\r\nPosLeft=-300\r\nPosTop=1500\r\nExitModeSched=3\r\nExitModeNorm=1\r\n"
      "PresetDuration=0\r\nRecStopH=21\r\nRecStopM=5\r\nPresetDurationDir=0\r\n"
      "RecStopHDir=22\r\nRecStopMDir=45\r\nAddParam=-x -y\r\nMinimize=1\r\nTimestamp=0\r\n"
      "[Scheduling]\r\nAddBefore=3\r\nAddAfter=15\r\nUser=HOME\\anna\r\n"
      "[Recurring]\r\nRepeatOnce=0\r\nRepeatWeekly=1\r\nRepeatNumber=4\r\nRepeatSunday=1\r\n");
  LoadMain();
  const frmmain& main = *forms.main;
  // The negative PosLeft of -300 is replaced by 500, the default of a fresh start, while PosTop
  // keeps its 1500.
  EXPECT_EQ(main.pos(), OnScreen(main, QPoint(TwipsToPixelsX(500), TwipsToPixelsY(1500))));
  // Stored as a position from 0: 3 is the fourth entry, Shutdown, and 1 is Close Program.
  EXPECT_EQ(main.schedule->cbExitModeSched->currentText(), QStringLiteral("Shutdown"));
  EXPECT_EQ(main.recordNow->cbExitModeNorm->currentText(), QStringLiteral("Close Program"));
  // The file's 3 is shown with two digits; 15 needs no filling.
  EXPECT_EQ(main.schedule->edAddBefore->text(), QStringLiteral("03"));
  EXPECT_EQ(main.schedule->edAddAfter->text(), QStringLiteral("15"));
  EXPECT_EQ(main.whatToRecord->edAddPar->text(), QStringLiteral("-x -y"));
  EXPECT_TRUE(main.whatToRecord->chkMinimize->isChecked());
  EXPECT_FALSE(main.whatToRecord->chkTimestamp->isChecked());
  // Each repetition option has a key of its own, so the file has to turn the default off as well
  // as the weekly one on.
  EXPECT_TRUE(main.schedule->optWeekly->isChecked());
  EXPECT_FALSE(main.schedule->optOnce->isChecked());
  EXPECT_TRUE(main.schedule->chkSunday->isChecked());
  EXPECT_EQ(main.schedule->udnRecurringNumber->value(), 4);
  EXPECT_EQ(forms.settings()->edUser->text(), QStringLiteral("HOME\\anna"));

  // Stop-time mode in both groups: the durations run from the start (19:00) to the stops.
  EXPECT_TRUE(main.schedule->limit.optStopAt->isChecked());
  // With a stop time chosen the duration is a result, so its field is closed to typing.
  EXPECT_FALSE(main.schedule->limit.edDuration->isEnabled());
  EXPECT_EQ(main.schedule->limit.edRecEndHour->text(), QStringLiteral("21"));
  EXPECT_EQ(main.schedule->limit.edRecEndMin->text(), QStringLiteral("05"));
  EXPECT_EQ(main.schedule->limit.edRecEndSec->text(), QStringLiteral("00"));
  // From 19:00 to 21:05 there are 125 minutes, 7500 seconds.
  EXPECT_EQ(main.schedule->limit.edDuration->text(), QStringLiteral("7500"));
  EXPECT_TRUE(main.recordNow->limit.optStopAt->isChecked());
  EXPECT_EQ(main.recordNow->limit.edRecEndHour->text(), QStringLiteral("22"));
  EXPECT_EQ(main.recordNow->limit.edRecEndMin->text(), QStringLiteral("45"));
  // From 19:00 to 22:45 there are 225 minutes, 13500 seconds, and the button shows the minutes.
  EXPECT_EQ(main.recordNow->limit.edDuration->text(), QStringLiteral("13500"));
  EXPECT_EQ(main.recordNow->cmdStart->text(), QStringLiteral("&Record 225 minutes"));
}

TEST_F(MainWindowTest, DurationModeShowsTheStopAsStartPlusDuration) {
  // The stored stop time belongs to stop-time mode; in duration mode it is computed.
  WriteSettings(
      "[Settings]\r\nPresetDuration=1\r\nRecStopH=21\r\nRecStopM=5\r\nDurationDef=2690\r\n");
  LoadMain();
  const frmmain& main = *forms.main;
  ASSERT_TRUE(main.schedule->limit.optDuration->isChecked());
  EXPECT_EQ(main.schedule->limit.edDuration->text(), QStringLiteral("2690"));
  // 2690 seconds are 44 minutes 50 seconds, shown as 45 whole minutes. The seconds field keeps the
  // exact value, and the stop time is worked out from that: from the rounded 45 it would be
  // 19:45:00.
  EXPECT_EQ(main.schedule->limit.edDurationM->text(), QStringLiteral("45"));
  EXPECT_EQ(main.recordNow->limit.edDurationM->text(), QStringLiteral("45"));
  EXPECT_EQ(main.recordNow->cmdStart->text(), QStringLiteral("&Record 45 minutes"));
  // 19:00 plus 44 minutes 50 seconds.
  EXPECT_EQ(main.schedule->limit.edRecEndHour->text(), QStringLiteral("19"));
  EXPECT_EQ(main.schedule->limit.edRecEndMin->text(), QStringLiteral("44"));
  EXPECT_EQ(main.schedule->limit.edRecEndSec->text(), QStringLiteral("50"));
}

TEST_F(MainWindowTest, LargeStoredMinutesShowAsTheyAre) {
  WriteSettings(
      "[Settings]\r\nDurationDef=720000\r\n[Scheduling]\r\nAddBefore=150\r\nAddAfter=1000\r\n");
  LoadMain();
  const frmmain& main = *forms.main;
  // 720000 seconds divided by 60. Neither this nor the 150 and 1000 minutes below may be cut to
  // two digits or to a spinner's maximum.
  EXPECT_EQ(main.schedule->limit.edDurationM->text(), QStringLiteral("12000"));
  EXPECT_EQ(main.recordNow->limit.edDurationM->text(), QStringLiteral("12000"));
  EXPECT_EQ(main.schedule->edAddBefore->text(), QStringLiteral("150"));
  EXPECT_EQ(main.schedule->edAddAfter->text(), QStringLiteral("1000"));
}

TEST_F(MainWindowTest, StoredSourceOtherThanTunerDisablesTheChannelList) {
  // Source=1 is Composite, which has no channels to pick; MultipleCards=1 opens the board lists in
  // both windows.
  WriteSettings("[Settings]\r\nSource=1\r\nMultipleCards=1\r\n");
  LoadMain();
  EXPECT_EQ(forms.main->whatToRecord->cbSource->currentText(), QStringLiteral("Composite"));
  EXPECT_FALSE(forms.main->whatToRecord->cbChannel->isEnabled());
  EXPECT_TRUE(forms.main->whatToRecord->cbBoardMan->isEnabled());
  EXPECT_TRUE(forms.favs()->cbBoard->isEnabled());
}

TEST_F(MainWindowTest, CloseIsRefusedWhileRecording) {
  LoadMain();
  // The flag alone is set and no recording is started; the close goes by it to decide.
  program->recording.recorder.Recording = true;
  EXPECT_FALSE(CloseMain());
  EXPECT_EQ(fakes.dialogs.MessageTexts(), QStringList{"Can't quit while recording."});
  EXPECT_TRUE(forms.main->isVisible());
  // A refusal has to come before anything is wound down: the timer still runs, SavedWindowProc is
  // still set and no position has been written.
  EXPECT_TRUE(forms.main->tmr100->isActive());
  EXPECT_TRUE(forms.main->SavedWindowProc);
  EXPECT_FALSE(program->app.AppQuitting);
  EXPECT_EQ(Stored(Key::MainPosLeft), QStringLiteral("(absent)"));
  program->recording.recorder.Recording = false;
}

TEST_F(MainWindowTest, CloseFromAFreshFolderWritesEveryKeyWithItsDefault) {
  LoadMain();
  // The password is stored with the other settings, so the field is emptied to have the close
  // write an empty one.
  forms.settings()->edPassword->clear();
  // In duration mode each group's stop time is its start (now, 19:00) plus the duration, and
  // its spinners are what the close stores.
  ASSERT_TRUE(CloseMain());
  // 19:00 plus the default 3600 seconds is 20:00. The spinners' numbers are stored, so the minute
  // is 0 and not the 00 of the text field.
  EXPECT_EQ(Stored(Key::RecStopHDir), QStringLiteral("20"));
  EXPECT_EQ(Stored(Key::RecStopMDir), QStringLiteral("0"));
  EXPECT_EQ(Stored(Key::RecStopH), QStringLiteral("20"));
  EXPECT_EQ(Stored(Key::RecStopM), QStringLiteral("0"));
  // Goes over the whole key table, so a key added there but not written at the close fails here.
  for (const SettingKey& info : kSettingKeys) {
    const std::string name = info.name.toString().toStdString();
    // The close leaves the favourites' source alone, so in a fresh folder its key stays absent.
    if (info.key == Key::FavsSource) {
      EXPECT_EQ(Stored(info.key), QStringLiteral("(absent)")) << name;
    } else if (info.key == Key::RecStopHDir || info.key == Key::RecStopMDir ||
               info.key == Key::RecStopH || info.key == Key::RecStopM) {
      continue;
    } else if (info.key == Key::FavsPosWidth || info.key == Key::FavsPosHeight) {
      // The favourites window opens larger than its described size, and keeps that size.
      EXPECT_GT(Stored(info.key).toInt(), program->settings.DefaultValue(info.key).toInt()) << name;
    } else {
      EXPECT_EQ(Stored(info.key), program->settings.DefaultValue(info.key)) << name;
    }
  }
  // After a close that goes through, the program is marked as quitting and all four timers stand
  // still; one left running could still fire while the windows are taken down.
  EXPECT_TRUE(program->app.AppQuitting);
  EXPECT_FALSE(forms.main->SavedWindowProc);
  for (const QTimer* timer :
       {forms.main->tmrMain, forms.main->tmrSecond, forms.main->tmr100, forms.main->tmrMBM}) {
    EXPECT_FALSE(timer->isActive()) << timer->objectName().toStdString();
  }
}

TEST_F(MainWindowTest, ChangedControlsAreWrittenAtClose) {
  // Source2 is the favourites' source, which the close doesn't write; the 2 must still be there
  // afterwards.
  WriteSettings("[Settings]\r\nSource2=2\r\n");
  LoadMain();
  frmmain& main = *forms.main;
  main.whatToRecord->cbProfile->setCurrentIndex(3);
  main.whatToRecord->chkTimestamp->setChecked(false);
  main.whatToRecord->chkMinimize->setChecked(true);
  main.whatToRecord->cbSource->setCurrentIndex(2);
  main.schedule->cbExitModeSched->setCurrentIndex(4);
  main.recordNow->cbExitModeNorm->setCurrentIndex(2);
  // Chosen before the stop time is set, because in duration mode the stop is computed from the
  // start and is not the user's own value.
  main.schedule->limit.optStopAt->setChecked(true);
  main.schedule->limit.udnRecEndHour->setValue(7);
  // Goes into the text field, not the spinner; it has to reach the spinner, which is what the
  // close stores.
  main.schedule->limit.edRecEndMin->setText(QStringLiteral("45"));
  main.recordNow->limit.optStopAt->setChecked(true);
  main.recordNow->limit.udnRecEndHour->setValue(23);
  main.recordNow->limit.udnRecEndMin->setValue(59);
  main.whatToRecord->edAddPar->setText(QStringLiteral("-x -y"));
  // Set as 2 and expected as 02 in the file: AddBefore is stored with two digits, unlike the stop
  // hour, where 7 stays 7.
  main.schedule->edAddBefore->setText(QStringLiteral("2"));
  main.schedule->edAddAfter->setText(QStringLiteral("30"));
  // Choosing one option takes the mark off optOnce, which is why RepeatOnce is expected as 0
  // without being touched here.
  main.schedule->optMonthly->setChecked(true);
  main.schedule->chkMonday->setChecked(false);
  main.schedule->chkSaturday->setChecked(true);
  main.schedule->udnRecurringNumber->setValue(12);
  // The values of the other windows are stored by the main window's close as well, without those
  // windows being closed first.
  forms.favs()->cbProfile2->setCurrentIndex(4);
  forms.favs()->edAddPar2->setText(QStringLiteral("-f"));
  forms.settings()->edUser->setText(QStringLiteral("HOME\\anna"));
  forms.settings()->edPassword->setText(QStringLiteral("s3cret"));
  // Positions and sizes are stored in twips, so the pixels set here have to come back as the same
  // whole numbers: 3000 and 2400, 6000 and 4500.
  forms.tasks()->move(TwipsToPixelsX(3000), TwipsToPixelsY(2400));
  forms.tasks()->resize(TwipsToPixelsX(6000), TwipsToPixelsY(4500));
  ASSERT_TRUE(CloseMain());

  const std::map<Key, QString> expected = {
      {Key::Profile, "3"},           {Key::Timestamp, "0"},
      {Key::Minimize, "1"},          {Key::Source, "2"},
      {Key::ExitModeSched, "4"},     {Key::ExitModeNorm, "2"},
      {Key::PresetDuration, "0"},    {Key::RecStopH, "7"},
      {Key::RecStopM, "45"},         {Key::PresetDurationDir, "0"},
      {Key::RecStopHDir, "23"},      {Key::RecStopMDir, "59"},
      {Key::AddParam, "-x -y"},      {Key::AddBefore, "02"},
      {Key::AddAfter, "30"},         {Key::RepeatOnce, "0"},
      {Key::RepeatMonthly, "1"},     {Key::RepeatMonday, "0"},
      {Key::RepeatSaturday, "1"},    {Key::RepeatNumber, "12"},
      {Key::FavsProfile, "4"},       {Key::FavsAddParam, "-f"},
      {Key::User, "HOME\\anna"},     {Key::TasksPosLeft, "3000"},
      {Key::TasksPosTop, "2400"},    {Key::TasksPosWidth, "6000"},
      {Key::TasksPosHeight, "4500"}, {Key::FavsSource, "2"}};
  for (const auto& [key, value] : expected) {
    EXPECT_EQ(Stored(key), value) << KeyInfo(key).name.toString().toStdString();
  }
  // The file's entry must not show the password as typed, and ReadPassword has to give it back
  // unchanged.
  EXPECT_FALSE(Stored(Key::Pass).contains(QStringLiteral("s3cret")));
  EXPECT_EQ(program->settings.ReadPassword(), QStringLiteral("s3cret"));
}

TEST_F(MainWindowTest, ChangedSettingsDialogControlsAreWrittenAtClose) {
  LoadMain();
  // The dialog's controls are changed without confirming the dialog; the close of the main window
  // stores what they hold.
  frmSettings& dialog = *forms.settings();
  dialog.chkLCD->setChecked(true);
  dialog.edPort->setText(QStringLiteral("3BC"));
  dialog.chkNext3OnExit->setChecked(true);
  dialog.edDurationDefault->setText(QStringLiteral("5400"));
  dialog.cbLanguage->setCurrentIndex(2);
  // The label's text is the value that gets stored, so setting it is enough to change the path.
  dialog.lblPathMpg->setText(QStringLiteral("/srv/rec"));
  ASSERT_TRUE(CloseMain());
  EXPECT_EQ(Stored(Key::UseLCD), QStringLiteral("1"));
  EXPECT_EQ(Stored(Key::LCDPort), QStringLiteral("3BC"));
  EXPECT_EQ(Stored(Key::Next3OnExit), QStringLiteral("1"));
  EXPECT_EQ(Stored(Key::DurationDef), QStringLiteral("5400"));
  EXPECT_EQ(Stored(Key::Language), QStringLiteral("2"));
  EXPECT_EQ(Stored(Key::PathMpg), QStringLiteral("/srv/rec"));
}

}  // namespace
}  // namespace orvex::testing
