/*
 * Checks how the secondary windows answer a close request. While the program runs they refuse it
 * and only hide, so what they hold is still there when they are shown again; once AppQuitting is
 * set they accept it. The last test closes the main window and uses an event filter to note the
 * order in which the other windows get their close events.
 */
#include "windows/common/secondary_window.h"

#include <gtest/gtest.h>

#include <QEvent>
#include <QListWidget>

#include "support/windows_fixture.h"
#include "windows/app/main_window.h"
#include "windows/app/settings_window.h"
#include "windows/guide/favourites_window.h"
#include "windows/panel/display_window.h"
#include "windows/scheduling/task_list_window.h"

namespace orvex::testing {
namespace {

class SecondaryWindowTest : public WindowsFixture {
 protected:
  void SetUp() override { LoadMain(); }

  QList<QWidget*> Windows() const {
    return {forms.favs(), forms.inf(), forms.settings(), forms.tasks()};
  }
};

TEST_F(SecondaryWindowTest, ClosingWhileTheProgramRunsOnlyHides) {
  forms.tasks()->lbTasks->addItem(QStringLiteral("051224_201500~News~Late_News"));
  for (QWidget* window : Windows()) {
    SCOPED_TRACE(window->objectName().toStdString());
    window->show();
    // QWidget::close() returns false when the window ignores the close event, so false together
    // with an invisible window means it hid itself instead of closing.
    EXPECT_FALSE(window->close());
    EXPECT_FALSE(window->isVisible());
  }

  forms.tasks()->show();
  ASSERT_EQ(forms.tasks()->lbTasks->count(), 1);
  EXPECT_EQ(forms.tasks()->lbTasks->item(0)->text(),
            QStringLiteral("051224_201500~News~Late_News"));
}

TEST_F(SecondaryWindowTest, OnceTheProgramQuitsTheyClose) {
  program->app.AppQuitting = true;
  for (QWidget* window : Windows()) {
    SCOPED_TRACE(window->objectName().toStdString());
    window->show();
    EXPECT_TRUE(window->close());
  }
}

// Notes the name of each window that gets its close event.
class CloseOrder : public QObject {
 public:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Close) names << watched->objectName();
    // False passes the event on, so the window's own close handling still runs.
    return false;
  }
  QStringList names;
};

TEST_F(SecondaryWindowTest, TheMainWindowsUnloadClosesThemInTheirOrder) {
  CloseOrder order;
  // Windows() lacks forms.ext(), so it is added to make up the five names expected below.
  for (QWidget* window : Windows() + QList<QWidget*>{forms.ext()})
    window->installEventFilter(&order);
  forms.main->show();
  ASSERT_TRUE(forms.main->close());
  EXPECT_EQ(order.names, QStringList({"frmext", "frmSettings", "frmFavs", "frmtasks", "frmInf"}));
}

}  // namespace
}  // namespace orvex::testing
