/*
 * Checks how a target is turned into a URL before the desktop opens it, and that opening reports
 * failure for a file that isn't there and for an empty target.
 */
#include "widgets/desktop_shell.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

namespace orvex {
namespace {

TEST(ShellOpenUrlTest, AddressesStayAddressesAndPathsBecomeFiles) {
  EXPECT_EQ(ShellOpenUrl(QStringLiteral("https://example.org/a?b=1")),
            QUrl(QStringLiteral("https://example.org/a?b=1")));
  EXPECT_EQ(ShellOpenUrl(QStringLiteral("/home/u/Orvex Start/manual/manual.htm")),
            QUrl::fromLocalFile(QStringLiteral("/home/u/Orvex Start/manual/manual.htm")));
  // Read as a URL, everything from # on would be a fragment and the path would end at /rec/a.
  EXPECT_TRUE(ShellOpenUrl(QStringLiteral("/rec/a#1.ini")).isLocalFile());
  EXPECT_EQ(ShellOpenUrl(QStringLiteral("/rec/a#1.ini")).toLocalFile(),
            QStringLiteral("/rec/a#1.ini"));
}

// Only failures here: a success would start the desktop's handler.
TEST(DesktopShellTest, AMissingFileIsNotOpened) {
  QTemporaryDir temp;
  DesktopShell shell;
  EXPECT_FALSE(shell.Open(temp.filePath(QStringLiteral("manual/manual.htm"))));
  EXPECT_FALSE(shell.Open(QString()));
}

}  // namespace
}  // namespace orvex
