/*
 * Triggers the toolbar's actions and sends function keys to widgets in several windows, then
 * checks the effects in the fakes: command lines started, files opened, messages shown. SetUp
 * loads the main window with a task filled in, so that scheduling it leaves a job name which
 * JobNames() can extract. Toolbar entries are addressed by position, counted from 1 with the
 * separators included. PressKey focuses the receiver first, because what a key does depends on the
 * window it is pressed in: some keys act everywhere, others only in the main or the favourites
 * window.
 */
#include "windows/app/toolbar_shortcuts.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QToolBar>
#include <QToolButton>
#include <QTreeWidget>

#include "core/version.h"
#include "rules/guide/fav_rows.h"
#include "windows/app/settings_window.h"
#include "windows/guide/favourites_list.h"
#include "windows/guide/favourites_window.h"
#include "windows/scheduling/scheduling_window_fixture.h"
#include "windows/scheduling/task_list_window.h"

namespace orvex {
namespace {

using testing::SchedulingWindowTest;

class ToolbarShortcutsTest : public SchedulingWindowTest {
 protected:
  void SetUp() override {
    // The space in the player's folder makes the preview tests show that the path is quoted.
    Load("PathVLC=/opt/my vlc\r\n");
    FillTask();
  }

  // The job names of the job-tool lines started so far.
  QStringList JobNames() const {
    // Filters the recorded lines by " /saj ", which leaves out those of the player and the
    // recording tool. The names keep the order in which they were started, so tests can compare
    // whole sequences.
    QStringList names;
    for (const QString& line : fakes.processes.commandLines) {
      if (!line.contains(QStringLiteral(" /saj "))) continue;
      // " /saj " is six characters long, so this takes everything after it up to the end of the
      // line, for example "051224_201500~News~Late_News.job". The job name therefore has to be the
      // last argument.
      names << line.mid(line.lastIndexOf(QStringLiteral(" /saj ")) + 6);
    }
    return names;
  }

  // Positions count from 1 but the action list from 0. Position 1, a separator, is index 0.
  QAction* Button(int position) const { return main->tbMain->actions().at(position - 1); }

  // Key events go to the widget in the test, but the code under test may depend on the active
  // window and the focus. Both are set explicitly and the focus is asserted, since a window system
  // need not grant activateWindow.
  static void Focus(QWidget* receiver) {
    QWidget* window = receiver->window();
    window->show();
    window->activateWindow();
    QApplication::setActiveWindow(window);
    receiver->setFocus();
    ASSERT_EQ(QApplication::focusWidget(), receiver);
  }

  // A click is a press followed by a release. Both count here, as the key code label changes only
  // on the release.
  static void PressKey(QWidget* receiver, Qt::Key key) {
    Focus(receiver);
    QTest::keyClick(receiver, key);
  }

  QString ManualPath() const { return programFolder + QStringLiteral("/manual/manual.htm"); }

  // The favourite "Night Film" of the last guide export, selected in the favourites window.
  void SelectFavourite() {
    // The export has to be written before FillFavList, which builds the list from it. Tests call
    // this again before each key, so that every key finds a fresh list with the row selected.
    WriteFile(ProgramFile(QStringLiteral("CfFavExport.txt")),
              "Night Film,News,24.12.2005,22:00,90\r\n");
    FillFavList(*program);
    const QList<QTreeWidgetItem*> rows = forms.favs()->lvFavs->findItems(
        QStringLiteral("Night Film"), Qt::MatchExactly, kColProgram);
    // Exactly one row has to match, which also guards the access to rows[0] below.
    ASSERT_EQ(rows.size(), 1);
    forms.favs()->lvFavs->setCurrentItem(rows[0]);
  }
};

// The same task twice: it starts at 20:15:00, and with the additional time five minutes earlier,
// at 20:10:00.
const QString kWithoutTime = QStringLiteral("051224_201500~News~Late_News.job");
const QString kWithTime = QStringLiteral("051224_201000~News~Late_News.job");

TEST_F(ToolbarShortcutsTest, ButtonsShowTheirToolTipWithoutTheKeyAsText) {
  const std::pair<int, const char*> captions[] = {
      {kAddTaskPosition, "Add Task"},
      {kAddTaskWithTimePosition, "Add Task (with additional time)"},
      {kTaskListPosition, "Task List"},
      {kSettingsPosition, "Settings"},
      {kHelpPosition, "Help"},
      {kAboutPosition, "About"},
  };
  for (const auto& [position, caption] : captions) {
    EXPECT_EQ(Button(position)->text(), QLatin1String(caption));
  }
  // The key is named in the tool tip only; the caption checked above is the same text without "
  // [F5]".
  EXPECT_EQ(Button(kSettingsPosition)->toolTip(), QStringLiteral("Settings [F5]"));
  EXPECT_NE(main->tbMain->toolButtonStyle(), Qt::ToolButtonIconOnly);
}

TEST_F(ToolbarShortcutsTest, TheAddTaskButtonsScheduleWithAndWithoutTheExtraTime) {
  Button(kAddTaskPosition)->trigger();
  Button(kAddTaskWithTimePosition)->trigger();
  // The order of the list matters: the plain start comes from the first button, the earlier one
  // from the second.
  EXPECT_EQ(JobNames(), (QStringList{kWithoutTime, kWithTime}));
}

TEST_F(ToolbarShortcutsTest, TheTaskListButtonRefreshesTheTasks) {
  // The request is observed as a signal on the program's events, so the test does not depend on
  // what the task list makes of it.
  QSignalSpy refresh(&program->events, &ProgramEvents::TasksRefreshRequested);
  Button(kTaskListPosition)->trigger();
  EXPECT_EQ(refresh.count(), 1);
}

TEST_F(ToolbarShortcutsTest, TheGearShowsTheSettingsDialog) {
  ASSERT_FALSE(forms.settings()->isVisible());
  Button(kSettingsPosition)->trigger();
  EXPECT_TRUE(forms.settings()->isVisible());
}

TEST_F(ToolbarShortcutsTest, TheEditButtonsOpenTheToolsIniAndTheProfilesInTheEditor) {
  Button(kEditRecToolIniPosition)->trigger();
  Button(kEditProfilesPosition)->trigger();
  // Both files go through the shell's opener in the order of the clicks. The command lines,
  // checked further down, stay empty.
  EXPECT_EQ(fakes.shell.opened, (QStringList{programFolder + QStringLiteral("/Orvex.ini"),
                                             programFolder + QStringLiteral("/Profiles.ini")}));
  // The missing profile file was made empty for the editor; an existing one is left alone.
  EXPECT_EQ(FileLines(program->paths.ProfileFile), QStringList{"[Names]"});
  WriteFile(program->paths.ProfileFile, "[Names]\r\nProfile1=Mine\r\n");
  Button(kEditProfilesPosition)->trigger();
  EXPECT_EQ(FileLines(program->paths.ProfileFile), (QStringList{"[Names]", "Profile1=Mine"}));
  // Not started as programs, and a missing file says nothing.
  EXPECT_TRUE(fakes.processes.commandLines.isEmpty());
  // Here a file that is not found passes without a message, whereas the Help button reports it.
  fakes.shell.answer = platform::OpenResult::kNotFound;
  Button(kEditRecToolIniPosition)->trigger();
  EXPECT_TRUE(fakes.dialogs.messages.isEmpty());
}

TEST_F(ToolbarShortcutsTest, AMissingOrFailingOpenerIsSaidForTheEditorsTheHomePageAndTheHelp) {
  const QString ini = programFolder + QStringLiteral("/Orvex.ini");
  const QString noOpener = QStringLiteral("No program to open %1: install xdg-utils");
  // With this answer the failure is known as soon as the call returns, so the three messages are
  // there right after the clicks, each naming its own target.
  fakes.shell.answer = platform::OpenResult::kNoOpener;
  Button(kEditRecToolIniPosition)->trigger();
  Button(kHomePagePosition)->trigger();
  Button(kHelpPosition)->trigger();
  EXPECT_EQ(fakes.dialogs.MessageTexts(),
            (QStringList{noOpener.arg(ini), noOpener.arg(QString::fromUtf8(kHomePage)),
                         noOpener.arg(ManualPath())}));

  // xdg-open started but found no handler: said once it has given up.
  fakes.dialogs.messages.clear();
  fakes.shell.answer = platform::OpenResult::kOpened;
  // The opener starts well and fails later. Directly after the click there is no message yet, and
  // QTRY_COMPARE keeps the event loop running until it arrives or the time limit is reached.
  fakes.shell.openerFails = true;
  Button(kEditProfilesPosition)->trigger();
  EXPECT_TRUE(fakes.dialogs.messages.isEmpty());
  QTRY_COMPARE(fakes.dialogs.MessageTexts(),
               QStringList{noOpener.arg(programFolder + QStringLiteral("/Profiles.ini"))});
}

TEST_F(ToolbarShortcutsTest, PreviewPlaysTheLastRecordingInTheMediaPlayer) {
  Button(kPreviewPosition)->trigger();
  main->recordNow->cmdStart_Click();
  const QString recordFile = program->recording.RecordFile;
  // Makes sure that a real path was recorded. With an empty one, the last preview line would look
  // the same as the first and prove nothing.
  ASSERT_TRUE(recordFile.startsWith(recordings + QLatin1Char('/'))) << recordFile.toStdString();
  Button(kPreviewPosition)->trigger();

  const QStringList lines = fakes.processes.commandLines;
  // One line each for the first preview, the recording and the second preview, in that order.
  ASSERT_EQ(lines.size(), 3);
  // Before any recording the file text is empty.
  EXPECT_EQ(lines[0], QStringLiteral("\"/opt/my vlc/vlc.exe\" -vvv \"\""));
  EXPECT_TRUE(lines[1].startsWith(tool));
  EXPECT_EQ(lines[2],
            QStringLiteral("\"/opt/my vlc/vlc.exe\" -vvv \"") + recordFile + QLatin1Char('"'));
  // The recording is still playing when the preview returns: nothing waits for the player.
  EXPECT_TRUE(fakes.dialogs.messages.isEmpty());
}

TEST_F(ToolbarShortcutsTest, HomepageOpensTheAddressInTheBrowser) {
  Button(kHomePagePosition)->trigger();
  EXPECT_EQ(fakes.shell.opened, QStringList{QString::fromUtf8(kHomePage)});
}

TEST_F(ToolbarShortcutsTest, HelpOpensTheManualOrSaysItIsMissing) {
  Button(kHelpPosition)->trigger();
  EXPECT_EQ(fakes.shell.opened, QStringList{ManualPath()});
  EXPECT_TRUE(fakes.dialogs.messages.isEmpty());

  // The same click once more, now with the manual missing: the opener's answer decides whether a
  // message appears.
  fakes.shell.answer = platform::OpenResult::kNotFound;
  Button(kHelpPosition)->trigger();
  EXPECT_EQ(fakes.dialogs.MessageTexts(), QStringList{"File not found: " + ManualPath()});
}

TEST_F(ToolbarShortcutsTest, AboutShowsNameAndVersionThenTheNotice) {
  Button(kAboutPosition)->trigger();
  ASSERT_EQ(fakes.dialogs.messages.size(), 1);
  EXPECT_EQ(fakes.dialogs.messages[0].text, QStringLiteral("Orvex Start ") +
                                                QLatin1String(kProductVersion) + QLatin1Char('\n') +
                                                QLatin1String(kLegalNotice));
}

TEST_F(ToolbarShortcutsTest, SeparatorsDoNothing) {
  // A separator cannot be clicked, so the handler is called directly with its position. The
  // assertion before it ties these numbers to the toolbar's real layout.
  for (int position : {1, 5, 7, 10, 12, 16}) {
    ASSERT_TRUE(Button(position)->isSeparator()) << position;
    tbMain_ButtonClick(*main, position);
  }
  EXPECT_TRUE(fakes.processes.commandLines.isEmpty());
  EXPECT_TRUE(fakes.dialogs.messages.isEmpty());
  EXPECT_TRUE(fakes.shell.opened.isEmpty());
  EXPECT_FALSE(forms.settings()->isVisible());
}

TEST_F(ToolbarShortcutsTest, AClickOnTheButtonItselfActs) {
  // The other tests trigger the action. This one takes the button widget that the toolbar made for
  // it and clicks it with the mouse, which also covers the way from the widget to the action.
  auto* gear = qobject_cast<QToolButton*>(main->tbMain->widgetForAction(Button(kSettingsPosition)));
  ASSERT_NE(gear, nullptr);
  main->show();
  QTest::mouseClick(gear, Qt::LeftButton);
  EXPECT_TRUE(forms.settings()->isVisible());
}

TEST_F(ToolbarShortcutsTest, F5OpensTheSettingsFromAnyWindow) {
  PressKey(main->whatToRecord->edFilename, Qt::Key_F5);
  EXPECT_TRUE(forms.settings()->isVisible());
  // Hidden again, otherwise the second check would be met by the window that the first key opened.
  forms.settings()->hide();
  PressKey(forms.tasks()->lbTasks, Qt::Key_F5);
  EXPECT_TRUE(forms.settings()->isVisible());
}

TEST_F(ToolbarShortcutsTest, F1OpensTheManualAndSaysSoWhenItIsMissing) {
  // With this answer a single key press shows both halves: the path was handed to the opener, and
  // the failure was reported.
  fakes.shell.answer = platform::OpenResult::kNotFound;
  PressKey(main->whatToRecord->cbChannel, Qt::Key_F1);
  EXPECT_EQ(fakes.shell.opened, QStringList{ManualPath()});
  EXPECT_EQ(fakes.dialogs.MessageTexts(), QStringList{"File not found: " + ManualPath()});
}

TEST_F(ToolbarShortcutsTest, F2AndF3ScheduleFromAnyControlOfTheMainWindow) {
  // The receivers are the window itself, a widget placed in it and a field inside a frame. Keys
  // and receivers alternate so that the four job names also prove the order.
  PressKey(main, Qt::Key_F2);
  PressKey(main, Qt::Key_F3);
  PressKey(main->imgTop, Qt::Key_F2);
  // Inside a frame, too: the frames are our layout, not windows of their own.
  PressKey(main->whatToRecord->edFilename, Qt::Key_F3);
  EXPECT_EQ(JobNames(), (QStringList{kWithoutTime, kWithTime, kWithoutTime, kWithTime}));
}

TEST_F(ToolbarShortcutsTest, F2F3AndF12InTheFavouritesWindowActOnItsRows) {
  SelectFavourite();
  PressKey(forms.favs()->edAddPar2, Qt::Key_F2);
  SelectFavourite();
  PressKey(forms.favs()->cbProfile2, Qt::Key_F3);
  SelectFavourite();
  PressKey(forms.favs()->edAddPar2, Qt::Key_F12);

  // The favourite is scheduled, then with the extra time; the main window's recording is not
  // scheduled from there.
  EXPECT_EQ(JobNames(), (QStringList{"051224_220000~News~Night_Film.job",
                                     "051224_215500~News~Night_Film.job"}));
  EXPECT_EQ(fakes.dialogs.MessageTexts(), QStringList{"Delete the task 'Night Film'?"});
}

TEST_F(ToolbarShortcutsTest, KeysOfOneWindowDoNotActInAnother) {
  // A favourite is selected, so that a key reaching the favourites window would show.
  SelectFavourite();
  // F2 and F3 schedule in the main and favourites windows, F12 deletes in the favourites window.
  // From the task list none of them may act, nor F12 from the main window.
  PressKey(forms.tasks()->lbTasks, Qt::Key_F2);
  PressKey(forms.tasks()->lbTasks, Qt::Key_F3);
  PressKey(forms.tasks()->lbTasks, Qt::Key_F12);
  PressKey(main->whatToRecord->edFilename, Qt::Key_F12);
  EXPECT_TRUE(JobNames().isEmpty());
  EXPECT_TRUE(fakes.dialogs.messages.isEmpty());
}

TEST_F(ToolbarShortcutsTest, F4RefreshesTheTasksFromAnyWindowAndF6ToF11DoNothing) {
  QSignalSpy refresh(&program->events, &ProgramEvents::TasksRefreshRequested);
  PressKey(main->whatToRecord->edFilename, Qt::Key_F4);
  PressKey(forms.favs()->edAddPar2, Qt::Key_F4);
  EXPECT_EQ(refresh.count(), 2);

  for (Qt::Key key : {Qt::Key_F6, Qt::Key_F7, Qt::Key_F8, Qt::Key_F9, Qt::Key_F10, Qt::Key_F11})
    PressKey(main->whatToRecord->edFilename, key);
  // Still the two refreshes from F4, so none of the six keys has asked for another.
  EXPECT_EQ(refresh.count(), 2);
  EXPECT_TRUE(fakes.processes.commandLines.isEmpty());
  EXPECT_TRUE(fakes.shell.opened.isEmpty());
  EXPECT_FALSE(forms.settings()->isVisible());
}

TEST_F(ToolbarShortcutsTest, ReleasingAKeyShowsItsWindowsCode) {
  PressKey(main->whatToRecord->edFilename, Qt::Key_A);
  EXPECT_EQ(main->frontPanel->lblKey->text(), QStringLiteral("65"));
  PressKey(main->whatToRecord->edFilename, Qt::Key_F1);
  // Windows numbers F1 as 112, while Qt::Key_F1 has a quite different value, so this line shows
  // that the key is translated. For the letter A both numberings give 65.
  EXPECT_EQ(main->frontPanel->lblKey->text(), QStringLiteral("112"));
  // In the other windows as well; a held key shows once it is let go.
  PressKey(forms.tasks()->lbTasks, Qt::Key_Escape);
  EXPECT_EQ(main->frontPanel->lblKey->text(), QStringLiteral("27"));
  Focus(main->whatToRecord->edFilename);
  QTest::keyPress(main->whatToRecord->edFilename, Qt::Key_B);
  // B is down but not released, so the label still holds the 27 of the Escape key. The release
  // below changes it to 66.
  EXPECT_EQ(main->frontPanel->lblKey->text(), QStringLiteral("27"));
  QTest::keyRelease(main->whatToRecord->edFilename, Qt::Key_B);
  EXPECT_EQ(main->frontPanel->lblKey->text(), QStringLiteral("66"));
}

TEST_F(ToolbarShortcutsTest, TypedTextStillReachesTheField) {
  main->whatToRecord->edFilename->clear();
  Focus(main->whatToRecord->edFilename);
  // Plain letters must pass through the handling of the shortcut keys unchanged. The field was
  // cleared before, so its text is exactly what was typed.
  QTest::keyClicks(main->whatToRecord->edFilename, QStringLiteral("Film"));
  EXPECT_EQ(main->whatToRecord->edFilename->text(), QStringLiteral("Film"));
}

}  // namespace
}  // namespace orvex
