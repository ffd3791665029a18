/*
 * Pins the log's line format and how it behaves when the file is missing, cannot be created, is a
 * symbolic link, or is shared by two processes. A fake clock gives the stamps, so whole lines can
 * be compared exactly.
 */
#include "core/log.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include "platform/fake/fake_clock.h"

namespace orvex {
namespace {

QByteArray ReadFile(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

TEST(Log, AppendsStampedLinesWithCrLfAndCreatesTheFile) {
  QTemporaryDir temp;
  const QString path = temp.filePath(QStringLiteral("Orvex Start.log"));
  platform::FakeClock clock;
  clock.Set(QDateTime(QDate(2005, 3, 14), QTime(20, 15, 7)));
  const Log log(clock, path);
  log.WriteLog(QStringLiteral("Recording ended"));
  clock.Set(QDateTime(QDate(2005, 3, 15), QTime(0, 0, 1)));
  // An empty text still gives a full line: the stamp, a colon and a blank.
  log.WriteLog(QString());
  EXPECT_EQ(ReadFile(path), "2005-03-14 20:15:07: Recording ended\r\n2005-03-15 00:00:01: \r\n");
}

TEST(Log, AnUnwritableLogLosesTheLineSilently) {
  QTemporaryDir temp;
  platform::FakeClock clock;
  const Log log(clock, temp.filePath(QStringLiteral("no/such/folder/Orvex Start.log")));
  log.WriteLog(QStringLiteral("lost"));
  EXPECT_FALSE(QFileInfo::exists(temp.filePath(QStringLiteral("no"))));
}

TEST(Log, ALinkInTheLogsPlaceIsNotAppendedTo) {
  QTemporaryDir temp;
  const QString target = temp.filePath(QStringLiteral("elsewhere"));
  {
    QFile file(target);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("precious\n");
  }
  const QString path = temp.filePath(QStringLiteral("Orvex Start.log"));
  ASSERT_TRUE(QFile::link(target, path));
  platform::FakeClock clock;
  // The log must not follow the link: the target keeps its content, and the link itself is not
  // replaced.
  Log(clock, path).WriteLog(QStringLiteral("Recording ended"));
  EXPECT_EQ(ReadFile(target), "precious\n");
  EXPECT_TRUE(QFileInfo(path).isSymLink());
}

// Two instances append to one log: whole lines interleave, but no line is ever split.
TEST(Log, LinesOfTwoProcessesNeverMix) {
  QTemporaryDir temp;
  const QString path = temp.filePath(QStringLiteral("Orvex Start.log"));
  constexpr int kLines = 400;
  const QString longText(300, QLatin1Char('a'));
  // Clock and log are made after the fork, so each process works with its own.
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  platform::FakeClock clock;
  const Log log(clock, path);
  const QString text = child == 0 ? QString(300, QLatin1Char('b')) : longText;
  for (int i = 0; i < kLines; ++i) log.WriteLog(text);
  // _exit skips destructors. A normal return would let the child delete the temporary folder while
  // the parent still uses it.
  if (child == 0) ::_exit(0);
  // The parent waits for the child, so all 800 lines are written before the file is read.
  int status = 0;
  ::waitpid(child, &status, 0);

  const QList<QByteArray> lines = ReadFile(path).split('\n');
  // The text after the last line feed counts as one more, empty piece, hence 801; the loop below
  // leaves it out.
  ASSERT_EQ(lines.size(), 2 * kLines + 1);
  for (qsizetype i = 0; i + 1 < lines.size(); ++i) {
    const QByteArray& line = lines[i];
    ASSERT_TRUE(line.endsWith("\r")) << i;
    // The stamp "2005-03-14 20:15:07: " takes 21 characters. The 300 after it must come from a
    // single process.
    const QByteArray body = line.mid(21, 300);
    ASSERT_TRUE(body == QByteArray(300, 'a') || body == QByteArray(300, 'b')) << i;
  }
}

}  // namespace
}  // namespace orvex
