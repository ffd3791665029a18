/*
 * Checks the translation of Windows file dialog filters into Qt's form, and the loading of the
 * print module from a folder.
 */
#include "widgets/qt_dialogs.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

namespace orvex {
namespace {

TEST(QtFileFilterTest, WindowsFiltersBecomeQtFilters) {
  // The cases trace the rules: *.* becomes *, each .exe pattern is repeated without its ending
  // after the others, and a last description without patterns is dropped.
  const struct {
    const char* windows;
    const char* qt;
  } cases[] = {
      {"Supported files (Orvex*.exe;VARovaru*.exe)|Orvex*.exe;VARovaru*.exe|All files|*.*",
       "Supported files (Orvex*.exe VARovaru*.exe Orvex* VARovaru*);;All files (*)"},
      {"Text files (*.txt)|*.txt", "Text files (*.txt)"},
      {"Text|*.txt;*.*", "Text (*.txt *)"},
      {"Logs|*.log|A description without patterns", "Logs (*.log)"},
      {"", ""},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(QtFileFilter(QLatin1String(c.windows)).toStdString(), c.qt) << c.windows;
  }
}

// Only loaded, never called: a call would print.
TEST(PrintModuleTest, TheModuleInTheProgramFolderHasItsEntry) {
  EXPECT_NE(LoadPrintModule(QStringLiteral(ORVEX_PROGRAM_DIR)), nullptr);
  QTemporaryDir empty;
  EXPECT_EQ(LoadPrintModule(empty.path()), nullptr);
}

}  // namespace
}  // namespace orvex
