#include <gtest/gtest.h>

#include <QApplication>

// Window tests need an application object; Qt's offscreen platform gives real widgets
// without a display.
int main(int argc, char* argv[]) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication application(argc, argv);
  application.setQuitOnLastWindowClosed(false);
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
