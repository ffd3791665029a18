#include "platform/files.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/types.h>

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

void MakeFifo(const QString& path) {
  ASSERT_EQ(::mkfifo(QFile::encodeName(path).constData(), 0600), 0) << path.toStdString();
}

TEST(Files, ListsOnlyRegularFilesAndLinksToThem) {
  QTemporaryDir temp;
  ASSERT_TRUE(WriteAll(temp.filePath(QStringLiteral("a.inf")), "x"));
  MakeFifo(temp.filePath(QStringLiteral("pipe.inf")));
  ASSERT_TRUE(QFile::link(temp.filePath(QStringLiteral("a.inf")),
                          temp.filePath(QStringLiteral("link.inf"))));
  ASSERT_TRUE(QFile::link(temp.filePath(QStringLiteral("gone")),
                          temp.filePath(QStringLiteral("broken.inf"))));
  ASSERT_TRUE(QFile::link(QStringLiteral("/dev/null"), temp.filePath(QStringLiteral("null.inf"))));
  QStringList names = ListFiles(temp.path(), QStringLiteral(".inf"));
  names.sort();
  EXPECT_EQ(names, (QStringList{QStringLiteral("a.inf"), QStringLiteral("link.inf")}));
}

TEST(Files, ReadsOnlyRegularFilesUpToTheLimit) {
  QTemporaryDir temp;
  const QString file = temp.filePath(QStringLiteral("ten.txt"));
  ASSERT_TRUE(WriteAll(file, "0123456789"));
  const QString fifo = temp.filePath(QStringLiteral("pipe"));
  MakeFifo(fifo);
  const struct {
    const char* name;
    QString path;
    std::int64_t limit;
    std::optional<QByteArray> expected;
  } cases[] = {
      {"within the limit", file, 100, QByteArray("0123456789")},
      {"exactly at the limit", file, 10, QByteArray("0123456789")},
      {"one byte over the limit", file, 9, std::nullopt},
      {"a pipe without a writer, which would block", fifo, 100, std::nullopt},
      {"a device that never ends", QStringLiteral("/dev/zero"), 100, std::nullopt},
      {"a folder", temp.path(), 100, std::nullopt},
      {"an empty path", QString(), 100, std::nullopt},
  };
  for (const auto& c : cases) EXPECT_EQ(ReadAll(c.path, c.limit), c.expected) << c.name;
}

TEST(Files, StampsChangeWithEveryWriteAndMatchTheWrittenFile) {
  QTemporaryDir temp;
  const QString path = temp.filePath(QStringLiteral("x.ini"));
  EXPECT_FALSE(StampOf(path));
  FileStamp written;
  ASSERT_TRUE(WriteAll(path, "one", &written));
  EXPECT_EQ(StampOf(path), written);
  FileStamp read;
  ASSERT_TRUE(ReadAll(path, 100, &read));
  EXPECT_EQ(read, written);
  // The same size again: the replaced file has another inode.
  ASSERT_TRUE(WriteAll(path, "two"));
  EXPECT_NE(StampOf(path), written);
  MakeFifo(temp.filePath(QStringLiteral("pipe")));
  EXPECT_FALSE(StampOf(temp.filePath(QStringLiteral("pipe"))));
}

TEST(Files, AppendingToAPipeWithoutReaderFailsAtOnce) {
  QTemporaryDir temp;
  const QString fifo = temp.filePath(QStringLiteral("Orvex Start.log"));
  MakeFifo(fifo);
  EXPECT_FALSE(Append(fifo, "line\r\n"));
}

TEST(Files, WritesWholeFilesAndAppends) {
  QTemporaryDir temp;
  const QString path = temp.filePath(QStringLiteral("x.txt"));
  EXPECT_FALSE(ReadAll(path, 100));
  ASSERT_TRUE(WriteAll(path, "old"));
  ASSERT_TRUE(WriteAll(path, "new"));
  ASSERT_TRUE(Append(path, "+more"));
  EXPECT_EQ(ReadAll(path, 100), QByteArray("new+more"));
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
  EXPECT_EQ(ReadAll(path, 100), QByteArray("one"));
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
