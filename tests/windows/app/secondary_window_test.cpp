#include "windows/common/secondary_window.h"

#include <gtest/gtest.h>

#include <QListWidget>

#include "support/windows_fixture.h"
#include "windows/app/settings_window.h"
#include "windows/guide/favourites_window.h"
#include "windows/scheduling/task_list_window.h"

namespace orvex::testing {
namespace {

class SecondaryWindowTest : public WindowsFixture {
 protected:
  void SetUp() override { LoadMain(); }

  QList<QWidget*> Windows() const { return {forms.favs, forms.inf, forms.settings, forms.tasks}; }
};

TEST_F(SecondaryWindowTest, ClosingWhileTheProgramRunsOnlyHides) {
  forms.tasks->lbTasks->addItem(QStringLiteral("051224_201500~News~Late_News"));
  for (QWidget* window : Windows()) {
    SCOPED_TRACE(window->objectName().toStdString());
    window->show();
    EXPECT_FALSE(window->close());
    EXPECT_FALSE(window->isVisible());
  }

  forms.tasks->show();
  ASSERT_EQ(forms.tasks->lbTasks->count(), 1);
  EXPECT_EQ(forms.tasks->lbTasks->item(0)->text(), QStringLiteral("051224_201500~News~Late_News"));
}

TEST_F(SecondaryWindowTest, OnceTheProgramQuitsTheyClose) {
  program->app.AppQuitting = true;
  for (QWidget* window : Windows()) {
    SCOPED_TRACE(window->objectName().toStdString());
    window->show();
    EXPECT_TRUE(window->close());
  }
}

}  // namespace
}  // namespace orvex::testing
