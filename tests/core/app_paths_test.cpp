/*
 * Pins how the program's file paths are put together and which names count as plain file names.
 * The path tests run on fixed strings, so none of the folders has to exist.
 */
#include "core/app_paths.h"

#include <gtest/gtest.h>

namespace orvex {
namespace {

TEST(AppPaths, JoinsWithExactlyOneSeparator) {
  const AppPaths inFolder = AppPaths::ForFolders(QStringLiteral("/opt/Orvex Start"), QString());
  EXPECT_EQ(inFolder.SettingsFile, QStringLiteral("/opt/Orvex Start/Orvex Start.ini"));
  EXPECT_EQ(inFolder.ProfileFile, QStringLiteral("/opt/Orvex Start/Profiles.ini"));
  EXPECT_EQ(inFolder.LogFile, QStringLiteral("/opt/Orvex Start/Orvex Start.log"));
  EXPECT_EQ(inFolder.InfoFolder, QStringLiteral("/opt/Orvex Start/inf"));

  // A folder that already ends in a separator must not give "//". The file name stays "Orvex
  // Start.ini" here, so it does not come from the folder's own name.
  const AppPaths inRoot = AppPaths::ForFolders(QStringLiteral("/"), QString());
  EXPECT_EQ(inRoot.SettingsFile, QStringLiteral("/Orvex Start.ini"));
  EXPECT_EQ(inRoot.InProgramFolder(QStringLiteral("inf/a.inf")), QStringLiteral("/inf/a.inf"));
}

TEST(JoinPath, PutsOneSeparatorBetweenFolderAndName) {
  EXPECT_EQ(JoinPath(QStringLiteral("/opt/inf"), QStringLiteral("a.inf")), u"/opt/inf/a.inf");
  EXPECT_EQ(JoinPath(QStringLiteral("/opt/inf/"), QStringLiteral("a.inf")), u"/opt/inf/a.inf");
  EXPECT_EQ(JoinPath(QStringLiteral("/"), QStringLiteral("a.inf")), u"/a.inf");
}

TEST(IsPlainFileName, OnlyNamesThatStayInTheirFolder) {
  // On Linux a backslash and three dots are ordinary characters in a name; a slash, "." and ".."
  // lead elsewhere.
  const struct {
    const char* name;
    bool plain;
  } cases[] = {
      {"051224_201000~News~A.job", true},
      {"a b.inf", true},
      {".hidden", true},
      {"...", true},
      {"back\\slash", true},
      {"", false},
      {".", false},
      {"..", false},
      {"../../../../etc/passwd", false},
      {"/etc/passwd", false},
      {"sub/name", false},
      {"name/", false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(IsPlainFileName(QString::fromLatin1(c.name)), c.plain) << c.name;
  }
  // Checked apart from the table, because a C string would end at the NUL and be tested as "a".
  EXPECT_FALSE(IsPlainFileName(QStringLiteral("a") + QChar(u'\0') + QStringLiteral("b")));
}

TEST(AppPaths, TaskFolderIsTheSystemFoldersTasks) {
  const AppPaths paths = AppPaths::ForFolders(QStringLiteral("/p"),
                                              QStringLiteral("/home/u/.local/share/orvex-start"));
  // Ends in a separator, unlike InfoFolder, so a file name can be appended directly.
  EXPECT_EQ(paths.TaskFolder(), QStringLiteral("/home/u/.local/share/orvex-start/tasks/"));
}

}  // namespace
}  // namespace orvex
