#include <gtest/gtest.h>

#include <QtGlobal>
#include <ctime>

#ifdef ORVEXGUIDE_WINDOW_TESTS
#include <QApplication>
using Application = QApplication;
#else
#include <QCoreApplication>
using Application = QCoreApplication;
#endif

// Local time is three hours east of UTC without daylight saving, so the guide's days and hours
// are fixed; the windows run on Qt's offscreen platform. Qt's SQL plugins want an application.
int main(int argc, char** argv) {
  qputenv("TZ", "XST-3");
  tzset();
  qputenv("QT_QPA_PLATFORM", "offscreen");
  Application app(argc, argv);
  testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
