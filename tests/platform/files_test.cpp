/*
 * Exercises the file helpers on a real file system, each case in its own temporary folder. Beside
 * plain reading, writing, appending and listing, the cases cover what a path may turn out to be: a
 * pipe, a device, a folder, a link or nothing at all. Helpers report failure by their return
 * value, and a refused call has to leave existing files as they were. Several cases would hang
 * rather than fail if a helper opened a pipe in the ordinary blocking way.
 */
#include "platform/files.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

namespace orvex::platform::files {
namespace {

// The suffix is compared without regard to case and only at the end of the name, so b.INF is
// listed and d.inf.bak is not. The folder folder.inf is left out despite its name, and a missing
// folder gives an empty list.
TEST(Files, ListsNamesBySuffixHiddenOnesIncluded) {
  QTemporaryDir temp;
  for (const char* name : {"a.inf", ".hidden.inf", "b.INF", "c.job", "d.inf.bak"}) {
    QFile file(temp.filePath(QLatin1String(name)));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  }
  ASSERT_TRUE(MakeFolder(temp.filePath(QStringLiteral("folder.inf"))));
  QStringList names = ListFiles(temp.path(), QStringLiteral(".inf"));
  // Sorted here so that the comparison does not depend on the order in which the folder is read.
  names.sort();
  EXPECT_EQ(names, (QStringList{QStringLiteral(".hidden.inf"), QStringLiteral("a.inf"),
                                QStringLiteral("b.INF")}));
  EXPECT_TRUE(
      ListFiles(temp.filePath(QStringLiteral("missing")), QStringLiteral(".inf")).isEmpty());
}

// Returns void because ASSERT_EQ needs it; a failure leaves only this function, and the calling
// test runs on.
void MakeFifo(const QString& path) {
  ASSERT_EQ(::mkfifo(QFile::encodeName(path).constData(), 0600), 0) << path.toStdString();
}

// A link counts as what it points to: link.inf leads to a regular file and is listed, while the
// links to a device and to a missing file are not.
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
  // The limit is inclusive: ten bytes pass with a limit of 10 and are refused with 9. A file that
  // is too long gives no value at all, never its first part.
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
  // The stamp handed out by the write equals the one read from the path afterwards, so a caller
  // can later tell whether the file is still the one it wrote.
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

// An ordinary open of a pipe for writing waits until a reader comes, so the append has to fail
// without waiting.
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
  // An existing folder counts as a failure, as does removing a file that is already gone.
  EXPECT_FALSE(MakeFolder(temp.path()));
  EXPECT_TRUE(Remove(path));
  EXPECT_FALSE(Remove(path));
}

// NameTaken is told apart from Failed, so a caller can try another name in the first case only.
// The refused second write changes neither the content nor the modification time.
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

TEST(Files, WhereTheyAreToldLinksAreRefusedAndTheirTargetsLeftAlone) {
  QTemporaryDir temp;
  const QString target = temp.filePath(QStringLiteral("target"));
  ASSERT_TRUE(WriteAll(target, "precious"));
  const QString link = temp.filePath(QStringLiteral("link.inf"));
  const QString dangling = temp.filePath(QStringLiteral("dangling.inf"));
  ASSERT_TRUE(QFile::link(target, link));
  // The target "made" does not exist; an ordinary open for writing that creates files would follow
  // the link and create it.
  ASSERT_TRUE(QFile::link(temp.filePath(QStringLiteral("made")), dangling));
  EXPECT_TRUE(IsLink(link));
  EXPECT_TRUE(IsLink(dangling));
  EXPECT_FALSE(IsLink(target));
  EXPECT_FALSE(IsLink(temp.filePath(QStringLiteral("missing"))));

  for (const QString& path : {link, dangling}) {
    SCOPED_TRACE(path.toStdString());
    EXPECT_FALSE(Append(path, "line\r\n"));
    EXPECT_FALSE(WriteAll(path, "new", nullptr, Links::Refuse));
    EXPECT_FALSE(ReadAll(path, 100, nullptr, Links::Refuse));
    // Needs no Links argument: a name held by a link is taken, even when the link leads nowhere.
    EXPECT_EQ(WriteNew(path, "new"), NewFile::NameTaken);
    EXPECT_TRUE(IsLink(path));
  }
  EXPECT_EQ(ReadAll(target, 100), QByteArray("precious"));
  // Shows that none of the refused writes went through the dangling link.
  EXPECT_FALSE(QFile::exists(temp.filePath(QStringLiteral("made"))));
  // Without the refusal a link is followed, as the settings file's may be.
  EXPECT_EQ(ReadAll(link, 100), QByteArray("precious"));
  // Writing through the link has to change the target and keep the link, although a write replaces
  // a plain file by a new one.
  ASSERT_TRUE(WriteAll(link, "through"));
  EXPECT_EQ(ReadAll(target, 100), QByteArray("through"));
  EXPECT_TRUE(IsLink(link));
  // A plain file is read and written all the same.
  ASSERT_TRUE(WriteAll(target, "plain", nullptr, Links::Refuse));
  EXPECT_EQ(ReadAll(target, 100, nullptr, Links::Refuse), QByteArray("plain"));
}

// A full disk or a file-size limit cuts a write short: the piece is cut off again, so the next
// line does not run on from half a line.
TEST(Files, AnAppendThatDoesNotFitLeavesNothingOfIt) {
  QTemporaryDir temp;
  const QString path = temp.filePath(QStringLiteral("Orvex Start.log"));
  ASSERT_TRUE(Append(path, "first line\r\n"));
  // The limit is set in a child process, because it holds for the whole process and a lowered hard
  // limit cannot normally be raised again.
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    // Past the limit a write fails with EFBIG instead of ending the process.
    ::signal(SIGXFSZ, SIG_IGN);
    // The first line takes 12 of the 20 bytes, so 8 bytes of the 38-byte line could be written
    // before the limit stops it. Cut back to 12, the file has room for the 7 bytes of "short\r\n"
    // and ends at 19; with the piece left in, that append would fail too.
    const rlimit limit{20, 20};
    ::setrlimit(RLIMIT_FSIZE, &limit);
    const bool tooLongRefused = !Append(path, "2026-12-31 23:59:59: Recording ended\r\n");
    const bool fitsAfterwards = Append(path, "short\r\n");
    ::_exit(tooLongRefused && fitsAfterwards ? 0 : 1);
  }
  int status = 0;
  // The child reports through its exit status, since the results of checks made there would not
  // reach this process.
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
  EXPECT_EQ(ReadAll(path, 100), QByteArray("first line\r\nshort\r\n"));
}

// A path that starts with two slashes is refused as a network share, although it would pass as
// absolute. Empty, relative and missing folders give nothing either.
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
