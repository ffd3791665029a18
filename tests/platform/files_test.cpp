#include "platform/files.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

namespace orvex::platform::files {
namespace {

TEST(Files, ListsNamesBySuffixHiddenOnesIncluded) {
  QTemporaryDir temp;
  for (const char* name : {"a.inf", ".hidden.inf", "b.INF", "c.job", "d.inf.bak"}) {
    QFile file(temp.filePath(QLatin1String(name)));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  }
  ASSERT_TRUE(MakeFolder(temp.filePath(QStringLiteral("folder.inf"))));
  QStringList names = ListFiles(temp.path(), QStringLiteral(".inf"));
  names.sort();
  EXPECT_EQ(names, (QStringList{QStringLiteral(".hidden.inf"), QStringLiteral("a.inf"),
                                QStringLiteral("b.INF")}));
  EXPECT_TRUE(
      ListFiles(temp.filePath(QStringLiteral("missing")), QStringLiteral(".inf")).isEmpty());
}

TEST(Files, WritesWholeFilesAndAppends) {
  QTemporaryDir temp;
  const QString path = temp.filePath(QStringLiteral("x.txt"));
  EXPECT_FALSE(ReadAll(path));
  ASSERT_TRUE(WriteAll(path, "old"));
  ASSERT_TRUE(WriteAll(path, "new"));
  ASSERT_TRUE(Append(path, "+more"));
  EXPECT_EQ(ReadAll(path), QByteArray("new+more"));
  EXPECT_FALSE(MakeFolder(temp.path()));
  EXPECT_TRUE(Remove(path));
  EXPECT_FALSE(Remove(path));
}

TEST(Files, NewFilesNeverReplaceOneThatExistsAndTakeTheirTime) {
  QTemporaryDir temp;
  const QString path = temp.filePath(QStringLiteral("new.mpg"));
  const QDateTime when(QDate(2005, 12, 24), QTime(20, 10));
  ASSERT_EQ(WriteNew(path, "one", when), NewFile::Written);
  EXPECT_EQ(WriteNew(path, "two"), NewFile::NameTaken);
  EXPECT_EQ(ReadAll(path), QByteArray("one"));
  EXPECT_EQ(QFileInfo(path).lastModified(), when);
  EXPECT_EQ(WriteNew(temp.filePath(QStringLiteral("missing/x")), "x"), NewFile::Failed);
  EXPECT_EQ(WriteNew(QString(), "x"), NewFile::Failed);
}

TEST(Files, FreeSpaceOnlyForLocalAbsoluteFolders) {
  QTemporaryDir temp;
  EXPECT_TRUE(FreeSpace(temp.path()));
  EXPECT_FALSE(FreeSpace(QString()));
  EXPECT_FALSE(FreeSpace(QStringLiteral("//server/share")));
  EXPECT_FALSE(FreeSpace(QStringLiteral("relative/folder")));
  EXPECT_FALSE(FreeSpace(temp.filePath(QStringLiteral("missing"))));
}

}  // namespace
}  // namespace orvex::platform::files
