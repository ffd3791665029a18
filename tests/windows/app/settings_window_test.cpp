/*
 * Drives the settings window by clicking its controls after LoadMain, while fake dialogs and fake
 * processes hand out scripted answers and record what was asked of them. Stored values are written
 * to the settings file before LoadMain, because the controls are checked straight after it.
 * Several tests also follow a click into other windows: the channel and board lists of the main
 * window's recording frame, the board list of the favourites window, and the import window.
 */
#include "windows/app/settings_window.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "platform/command_line.h"
#include "support/windows_fixture.h"
#include "windows/app/main_window.h"
#include "windows/guide/favourites_window.h"
#include "windows/recording/what_to_record_frame.h"

namespace orvex {
namespace {

using testing::WindowsFixture;

const QString kFolderTitle = QStringLiteral("Select the directory for searching");

// Keeps the entries in list order, so a comparison checks their positions as well as their
// wording. Positions matter because the settings file stores an index, not a text.
QStringList Items(const QComboBox& box) {
  QStringList items;
  for (int i = 0; i < box.count(); ++i) items << box.itemText(i);
  return items;
}

class SettingsWindowTest : public WindowsFixture {
 protected:
  frmSettings& Settings() { return *forms.settings(); }
};

TEST_F(SettingsWindowTest, EveryControlIsThereByItsName) {
  LoadMain();
  for (const char* name : {"lblRecTool",
                           "cmdBrowse",
                           "lblPathMpg",
                           "cmdBrowseMpg",
                           "lblPathVLC",
                           "cmdBrowseVLC",
                           "chkUseCfFav",
                           "lblPathCfDb",
                           "cmdTvDaten",
                           "cmdOpenGuide",
                           "chkReadMbm",
                           "edMbmSensorNo",
                           "chkLCD",
                           "edPort",
                           "chkLED",
                           "chkIdleClock",
                           "lblLcdDriverInfo",
                           "chkNextOnExit",
                           "chkNext4OnExit",
                           "chkNext3OnExit",
                           "chkExt",
                           "chkTransparent",
                           "chkOnTop",
                           "edUser",
                           "edPassword",
                           "edDurationDefault",
                           "cbLanguage",
                           "chkMulti",
                           "chkMediaMVPNotSuspend",
                           "cbFileNameFormat",
                           "chkMediaMVP",
                           "lblPathMediaMVP",
                           "cmdBrowseMVP",
                           "chkMVPAddDateTime"}) {
    // EXPECT lets the loop go on after a failure, so one run reports every missing control, each
    // by its name.
    EXPECT_NE(Settings().findChild<QWidget*>(QLatin1String(name)), nullptr) << name;
  }
  EXPECT_EQ(Settings().edPassword->echoMode(), QLineEdit::Password);
}

// No settings file is written before LoadMain, so the values seen here are the program's own
// defaults.
TEST_F(SettingsWindowTest, AFreshFolderGivesTheDefaults) {
  LoadMain();
  frmSettings& s = Settings();
  EXPECT_EQ(s.edPort->text(), QStringLiteral("378"));
  EXPECT_EQ(s.edDurationDefault->text(), QStringLiteral("3600"));
  EXPECT_EQ(s.edMbmSensorNo->text(), QStringLiteral("1"));
  EXPECT_EQ(Items(*s.cbLanguage),
            (QStringList{"English", "Deutsch", QString::fromUtf8("Español")}));
  EXPECT_EQ(s.cbLanguage->currentIndex(), 0);
  EXPECT_EQ(Items(*s.cbFileNameFormat),
            (QStringList{"<Date_Time>~<Channel>~<Program>", "<Program>~<Channel>~<Date_Time>",
                         "<Channel>~<Program>~<Date_Time>"}));
  EXPECT_EQ(s.cbFileNameFormat->currentIndex(), 0);
  for (QLabel* path : {s.lblRecTool, s.lblPathMpg, s.lblPathVLC, s.lblPathCfDb, s.lblPathMediaMVP})
    EXPECT_TRUE(path->text().isEmpty()) << path->objectName().toStdString();
  // Searches the whole window instead of a fixed list, so a check box added later that starts out
  // checked fails here too.
  for (QCheckBox* box : s.findChildren<QCheckBox*>())
    EXPECT_FALSE(box->isChecked()) << box->objectName().toStdString();
}

TEST_F(SettingsWindowTest, StoredValuesAreLoaded) {
  // The tool path belongs to the [Orvex] section and the other keys to [Settings]. Each value
  // differs from its default, so a key that is not read shows up as a failure.
  WriteFile(program->paths.SettingsFile,
            "[Orvex]\r\nRecordingTool=/opt/tv/OrvexRec\r\n"
            "[Settings]\r\nPathMpg=/srv/rec\r\nPathCfDb=/srv/guide\r\nPathVLC=/usr/bin\r\n"
            "PathMediaMVP=/srv/mvp\r\nMediaMVP=1\r\nMediaMVP_DT=1\r\nUseLCD=1\r\nUseLED=1\r\n"
            "ReadMbm=1\r\nMbmSensorNo=3\r\nIdleClock=1\r\nNext3OnExit=1\r\nTransparent=1\r\n"
            "Clickfinder=1\r\nLCDPort=278\r\nMultipleCards=1\r\nMediaMVPNotSuspend=1\r\n"
            "DurationDef=5400\r\nLanguage=2\r\nFilenameFormat=1\r\n");
  LoadMain();
  frmSettings& s = Settings();
  EXPECT_EQ(s.lblRecTool->text(), QStringLiteral("/opt/tv/OrvexRec"));
  EXPECT_EQ(s.lblPathMpg->text(), QStringLiteral("/srv/rec"));
  EXPECT_EQ(s.lblPathCfDb->text(), QStringLiteral("/srv/guide"));
  EXPECT_EQ(s.lblPathVLC->text(), QStringLiteral("/usr/bin"));
  EXPECT_EQ(s.lblPathMediaMVP->text(), QStringLiteral("/srv/mvp"));
  for (QCheckBox* box :
       {s.chkMediaMVP, s.chkMVPAddDateTime, s.chkLCD, s.chkLED, s.chkReadMbm, s.chkIdleClock,
        s.chkNext3OnExit, s.chkTransparent, s.chkUseCfFav, s.chkMulti, s.chkMediaMVPNotSuspend})
    EXPECT_TRUE(box->isChecked()) << box->objectName().toStdString();
  // Only Next3OnExit is in the file, so loading it must leave the other two exit boxes clear.
  EXPECT_FALSE(s.chkNextOnExit->isChecked());
  EXPECT_FALSE(s.chkNext4OnExit->isChecked());
  EXPECT_EQ(s.edMbmSensorNo->text(), QStringLiteral("3"));
  EXPECT_EQ(s.edPort->text(), QStringLiteral("278"));
  EXPECT_EQ(s.edDurationDefault->text(), QStringLiteral("5400"));
  // The stored numbers are zero-based list positions: Language=2 selects the third entry, Español,
  // and FilenameFormat=1 the second, "<Program>~<Channel>~<Date_Time>".
  EXPECT_EQ(s.cbLanguage->currentIndex(), 2);
  EXPECT_EQ(s.cbFileNameFormat->currentIndex(), 1);
}

TEST_F(SettingsWindowTest, AClickOnAnExitScreenBoxClearsTheOtherTwo) {
  LoadMain();
  frmSettings& s = Settings();
  // The arrays and the clicked index in the cases follow this order, in which chkNext4OnExit comes
  // before chkNext3OnExit; clicked = 2 therefore means chkNext3OnExit.
  QCheckBox* const boxes[] = {s.chkNextOnExit, s.chkNext4OnExit, s.chkNext3OnExit};
  // The clicked box keeps its toggled state and the other two end up clear, even if the click
  // unchecks it. In the last case boxes 0 and 1 are set and box 1 is clicked: it goes off, box 0
  // is cleared as well, and none remains.
  const struct {
    const char* what;
    bool before[3];
    int clicked;
    bool after[3];
  } cases[] = {
      {"checking one while another is checked", {true, false, false}, 2, {false, false, true}},
      {"unchecking the only one", {false, false, true}, 2, {false, false, false}},
      {"checking one while both others are checked", {false, true, true}, 0, {true, false, false}},
      {"unchecking one of two", {true, true, false}, 1, {false, false, false}},
  };
  for (const auto& c : cases) {
    // setChecked() does not emit clicked(), whereas click() does. That allows starting states with
    // two boxes set, which clicking alone would not leave behind.
    for (int i = 0; i < 3; ++i) boxes[i]->setChecked(c.before[i]);
    boxes[c.clicked]->click();
    for (int i = 0; i < 3; ++i)
      EXPECT_EQ(boxes[i]->isChecked(), c.after[i]) << c.what << ", box " << i;
  }
}

TEST_F(SettingsWindowTest, SeveralBoardsEnableBothBoardListsAtTheFirstEntry) {
  LoadMain();
  QComboBox* const lists[] = {forms.main->whatToRecord->cbBoardMan, forms.favs()->cbBoard};
  // The box starts unchecked, so the first click checks it and enables the lists, and the second
  // unchecks it and disables them.
  for (bool checked : {true, false}) {
    // Moves both lists off their first entry before each click; otherwise the return to "Next free
    // board" would pass without anything having happened.
    for (QComboBox* list : lists) list->setCurrentIndex(3);
    Settings().chkMulti->click();
    ASSERT_EQ(Settings().chkMulti->isChecked(), checked);
    for (QComboBox* list : lists) {
      EXPECT_EQ(list->isEnabled(), checked) << list->objectName().toStdString();
      EXPECT_EQ(list->currentText(), QStringLiteral("Next free board"));
    }
  }
}

TEST_F(SettingsWindowTest, EachFolderButtonStoresTheChoiceOrEmptiesItsLabel) {
  LoadMain();
  frmSettings& s = Settings();
  const QString existing = temp.filePath(QStringLiteral("recordings"));
  QDir().mkpath(existing);
  // This folder is never created, which makes it the unreadable choice.
  const QString gone = temp.filePath(QStringLiteral("no drive"));
  const std::pair<QPushButton*, QLabel*> buttons[] = {{s.cmdBrowseMpg, s.lblPathMpg},
                                                      {s.cmdTvDaten, s.lblPathCfDb},
                                                      {s.cmdBrowseVLC, s.lblPathVLC},
                                                      {s.cmdBrowseMVP, s.lblPathMediaMVP}};
  for (const auto& [button, label] : buttons) {
    SCOPED_TRACE(label->objectName().toStdString());
    // The fakes gather entries across the loop, so they are emptied for each button to keep the
    // message and title counts below exact.
    fakes.dialogs.messages.clear();
    fakes.dialogs.folderTitles.clear();

    fakes.dialogs.folderAnswers = {existing};
    button->click();
    EXPECT_EQ(label->text(), existing);
    EXPECT_TRUE(fakes.dialogs.messages.isEmpty());

    // A folder that cannot be read is reported and stored all the same.
    fakes.dialogs.folderAnswers = {gone};
    button->click();
    EXPECT_EQ(label->text(), gone);
    EXPECT_EQ(fakes.dialogs.MessageTexts(),
              QStringList{QStringLiteral("Drive cannot be accessed.")});

    // With no answer scripted the dialog yields no folder, and the click empties the label instead
    // of keeping the previous path.
    fakes.dialogs.folderAnswers = {};
    button->click();
    EXPECT_TRUE(label->text().isEmpty());
    // Three clicks per button, so the same title is expected three times.
    EXPECT_EQ(fakes.dialogs.folderTitles, QStringList(3, kFolderTitle));
  }
}

TEST_F(SettingsWindowTest, TheToolDialogSetsTheToolAndReloadsTheChannelList) {
  const QString folder = temp.filePath(QStringLiteral("tv"));
  QDir().mkpath(folder);
  // The channel list is filled from the Orvex.ini beside the chosen tool; its two [PRESETS]
  // entries give the count of 2 below. The tool file itself is not created, as only its path and
  // folder matter here.
  WriteFile(folder + QStringLiteral("/Orvex.ini"), "[PRESETS]\r\nNews=1\r\nSport=2\r\n");
  LoadMain();
  frmSettings& s = Settings();
  // Starting from an empty list shows that the two channels come from the click and not from
  // loading.
  ASSERT_EQ(forms.main->whatToRecord->cbChannel->count(), 0);

  fakes.dialogs.fileAnswers = {folder + QStringLiteral("/OrvexRec")};
  s.cmdBrowse->click();
  EXPECT_EQ(s.lblRecTool->text(), folder + QStringLiteral("/OrvexRec"));
  EXPECT_EQ(forms.main->whatToRecord->cbChannel->count(), 2);
  ASSERT_EQ(fakes.dialogs.fileRequests.size(), 1);
  EXPECT_EQ(fakes.dialogs.fileRequests[0].title, QStringLiteral("Select recording tool..."));
  EXPECT_EQ(fakes.dialogs.fileRequests[0].filter,
            QStringLiteral("Supported files (Orvex*.exe;VARovaru*.exe)|Orvex*.exe;VARovaru*.exe|"
                           "All files|*.*"));

  // Cancelled: no tool, and the list follows.
  s.cmdBrowse->click();
  // The only scripted answer went to the first click, so the second gets none; the label empties
  // and the count drops from 2 to 0.
  EXPECT_TRUE(s.lblRecTool->text().isEmpty());
  EXPECT_EQ(forms.main->whatToRecord->cbChannel->count(), 0);
}

TEST_F(SettingsWindowTest, TheGuideButtonStartsTheGuideOnTheChosenFolder) {
  LoadMain();
  frmSettings& s = Settings();
  ASSERT_EQ(s.cmdOpenGuide->text(), QStringLiteral("Open the TV guide"));

  // No guide folder is stored yet, so the click must show a message and start no process.
  s.cmdOpenGuide->click();
  EXPECT_EQ(fakes.dialogs.MessageTexts(),
            QStringList{QStringLiteral("Choose the guide database folder first.")});
  EXPECT_TRUE(fakes.processes.commandLines.isEmpty());

  // The space in the name tests the quoting: the folder has to come back as part of one argument
  // after the command line is split.
  const QString folder = temp.filePath(QStringLiteral("my guide"));
  fakes.dialogs.folderAnswers = {folder};
  s.cmdTvDaten->click();
  // The folder does not exist, so choosing it has already raised a message; without this the check
  // for no messages after the start would fail.
  fakes.dialogs.messages.clear();
  s.cmdOpenGuide->click();
  ASSERT_EQ(fakes.processes.commandLines.size(), 1);
  // Compares the split arguments rather than the raw line, so the exact placing of quotes is left
  // open.
  EXPECT_EQ(
      platform::SplitWindowsCommandLine(fakes.processes.commandLines[0]),
      (QStringList{ProgramFile(QStringLiteral("OrvexGuide")), QStringLiteral("-cf:") + folder}));
  EXPECT_TRUE(fakes.dialogs.messages.isEmpty());

  // From here on starting the guide fails, and the click must report that in a single message.
  platform::FakeProgram notStartable;
  notStartable.run = platform::FakeProgram::Run::NotStartable;
  fakes.processes.Script(QStringLiteral("OrvexGuide"), notStartable);
  s.cmdOpenGuide->click();
  EXPECT_EQ(fakes.dialogs.MessageTexts(), QStringList{QStringLiteral("Can't execute OrvexGuide")});
}

// Only the bundled OrvexRec knows the import; the button opens the window, which stays one.
TEST_F(SettingsWindowTest, ImportChannelsIsThereForTheBundledToolAndOpensItsWindow) {
  const QString bundled = programFolder + QStringLiteral("/OrvexRec");
  WriteFile(bundled, "#!/bin/sh\n");
  // Both tools share the file name OrvexRec and differ only in their folder, so the name alone
  // cannot decide whether the button appears.
  const QString other = temp.filePath(QStringLiteral("tv/OrvexRec"));
  QDir().mkpath(temp.filePath(QStringLiteral("tv")));
  WriteFile(other, "#!/bin/sh\n");
  WriteFile(program->paths.SettingsFile, "[Orvex]\r\nRecordingTool=" + bundled.toUtf8() + "\r\n");
  LoadMain();
  frmSettings& s = Settings();
  // isVisible() is true only when the parent windows are shown as well, so without this the button
  // would count as invisible whatever the tool.
  s.show();
  EXPECT_TRUE(s.cmdImportChannels->isVisible());
  EXPECT_EQ(s.cmdImportChannels->text(), QStringLiteral("Import channels…"));

  s.cmdImportChannels->click();
  auto* import = s.findChild<QWidget*>(QStringLiteral("frmImport"));
  ASSERT_NE(import, nullptr);
  EXPECT_TRUE(import->isVisible());
  import->close();
  s.cmdImportChannels->click();
  // Still one window after a second opening: closing it must neither delete it nor lead to a new
  // one, and the pointer found earlier stays usable.
  EXPECT_EQ(s.findChildren<QWidget*>(QStringLiteral("frmImport")).size(), 1);
  EXPECT_TRUE(import->isVisible());

  // Another tool and a cancelled dialog, given as an empty answer, must both hide the button.
  for (const QString& tool : {other, QString()}) {
    fakes.dialogs.fileAnswers = {tool};
    s.cmdBrowse->click();
    EXPECT_FALSE(s.cmdImportChannels->isVisible()) << tool.toStdString();
  }
  // Choosing the bundled tool again brings the button back, so its visibility follows each new
  // choice and not just the state at loading.
  fakes.dialogs.fileAnswers = {bundled};
  s.cmdBrowse->click();
  EXPECT_TRUE(s.cmdImportChannels->isVisible());
}

}  // namespace
}  // namespace orvex
