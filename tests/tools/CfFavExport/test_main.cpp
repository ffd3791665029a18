#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QtGlobal>
#include <ctime>

// Local time is three hours east of UTC without daylight saving, so conversions are fixed.
// Qt's SQL plugins want an application object.
int main(int argc, char** argv) {
  qputenv("TZ", "XST-3");
  tzset();
  QCoreApplication app(argc, argv);
  testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
