/*
 * Checks which main window toolbar buttons and function keys make a task, by comparing the job
 * names at the end of the job tool's command lines. The fixture loads the window and fills in a
 * task first, so a trigger has something to schedule.
 */
#include "windows/extras/toolbar_shortcuts.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QTest>
#include <QToolBar>

#include "windows/scheduling/scheduling_window_fixture.h"

namespace orvex {
namespace {

using testing::SchedulingWindowTest;

class ToolbarShortcutsTest : public SchedulingWindowTest {
 protected:
  void SetUp() override {
    Load();
    FillTask();
  }

  // The job names of the job-tool lines started so far.
  QStringList JobNames() const {
    QStringList names;
    for (const QString& line : fakes.processes.commandLines) {
      // The marker " /saj " is 6 characters long, so the rest of the line after it is the job
      // name.
      names << line.mid(line.lastIndexOf(QStringLiteral(" /saj ")) + 6);
    }
    return names;
  }

  void PressKey(QWidget* receiver, Qt::Key key) {
    // The window must be active before the receiver can hold the focus, which the assertion checks
    // before the key is sent.
    main->activateWindow();
    QApplication::setActiveWindow(main);
    receiver->setFocus();
    ASSERT_EQ(QApplication::focusWidget(), receiver);
    QTest::keyClick(receiver, key);
  }
};

const QString kWithoutTime = QStringLiteral("051224_201500~News~Late_News.job");
// The additional time moves the start from 20:15 to 20:10, which is how the two buttons are told
// apart.
const QString kWithTime = QStringLiteral("051224_201000~News~Late_News.job");

TEST_F(ToolbarShortcutsTest, OnlyTheAddTaskButtonsMakeTasksSoFar) {
  const QList<QAction*> actions = main->tbMain->actions();
  ASSERT_EQ(actions.size(), 16);
  // Positions count from 1 and include the separators, while the list counts from 0.
  for (int position = 1; position <= actions.size(); ++position) {
    if (position == kAddTaskPosition || position == kAddTaskWithTimePosition) continue;
    actions[position - 1]->trigger();
  }
  EXPECT_TRUE(fakes.processes.commandLines.isEmpty());
  EXPECT_TRUE(fakes.dialogs.messages.isEmpty());

  actions[kAddTaskPosition - 1]->trigger();
  actions[kAddTaskWithTimePosition - 1]->trigger();
  EXPECT_EQ(JobNames(), (QStringList{kWithoutTime, kWithTime}));
}

TEST_F(ToolbarShortcutsTest, F2AndF3WorkOnTheMainWindowAndItsDirectChildrenButNotInsideAFrame) {
  PressKey(main, Qt::Key_F2);
  PressKey(main, Qt::Key_F3);
  PressKey(main->imgTop, Qt::Key_F2);
  PressKey(main->edFilename, Qt::Key_F2);
  PressKey(main, Qt::Key_F4);

  // Five key presses leave three jobs: F2 in edFilename and F4 add none.
  EXPECT_EQ(JobNames(), (QStringList{kWithoutTime, kWithTime, kWithoutTime}));
}

}  // namespace
}  // namespace orvex
