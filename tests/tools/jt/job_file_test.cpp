/*
 * Checks that a job survives the trip to its text form and back, in memory through FormatJobFile
 * and ParseJobFile and on disk through WriteJobFile and ReadJobFile. The tests start from one
 * sample job and either compare the outcome field by field or alter the text or the path first and
 * expect a refusal. Refusals have to put a reason into the error string, so the tests look at that
 * text as well as at the result.
 */
#include "job_file.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

namespace orvex::jt {
namespace {

// The values strain a line-based key=value format: parameters that begin and end with a space and
// hold "=", "#", brackets and backslashes, an account outside ASCII, and a session value with a
// line feed, a carriage return and a literal backslash.
JobFile SampleJob() {
  JobFile job;
  job.application = QStringLiteral("/opt/Orvex Start/orvex-start");
  job.workingDirectory = QStringLiteral("/opt/Orvex Start");
  job.parameters = QStringLiteral(" /sched C:\\inf\\a=b #c [d].inf ");
  job.startDate = QDate(2005, 12, 24);
  job.startTime = QTime(20, 10);
  job.deleteWhenDone = true;
  job.systemRequired = false;
  job.disabled = true;
  job.account = QStringLiteral("Jürgen");
  job.token = QStringLiteral("00ff");
  job.session = {{QStringLiteral("DISPLAY"), QStringLiteral(":0")},
                 {QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), QStringLiteral("a\nb\\n\r")}};
  return job;
}

// Compares with EXPECT so one run lists every field that differs. A field added to JobFile goes
// unchecked until it gets a line here.
void ExpectSameJob(const JobFile& read, const JobFile& written) {
  EXPECT_EQ(read.application, written.application);
  EXPECT_EQ(read.workingDirectory, written.workingDirectory);
  EXPECT_EQ(read.parameters, written.parameters);
  EXPECT_EQ(read.startDate, written.startDate);
  EXPECT_EQ(read.startTime, written.startTime);
  EXPECT_EQ(read.deleteWhenDone, written.deleteWhenDone);
  EXPECT_EQ(read.systemRequired, written.systemRequired);
  EXPECT_EQ(read.disabled, written.disabled);
  EXPECT_EQ(read.account, written.account);
  EXPECT_EQ(read.token, written.token);
  EXPECT_EQ(read.session, written.session);
}

TEST(JobFileTest, RoundTripsThroughTheFile) {
  QTemporaryDir folder;
  const QString path = folder.filePath(QStringLiteral("051224_201000~News~x.job"));
  const JobFile job = SampleJob();
  QString error;
  ASSERT_TRUE(WriteJobFile(path, job, &error)) << error.toStdString();
  JobFile replacement = job;
  // Only the token differs from the first write, so the comparison below fails if the second write
  // left the old file in place.
  replacement.token = QStringLiteral("beef");
  ASSERT_TRUE(WriteJobFile(path, replacement, &error)) << error.toStdString();

  const auto read = ReadJobFile(path, &error);
  ASSERT_TRUE(read) << error.toStdString();
  ExpectSameJob(*read, replacement);
  // Nothing but the job itself is left: the temporary file was renamed over it.
  EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden),
            QStringList{QStringLiteral("051224_201000~News~x.job")});
}

TEST(JobFileTest, ReadsWindowsLineEnds) {
  QByteArray text = FormatJobFile(SampleJob());
  // This touches every line feed in the text, so a session value's own line feed has to be stored
  // escaped to come back unchanged.
  text.replace("\n", "\r\n");
  QString error;
  const auto read = ParseJobFile(text, &error);
  ASSERT_TRUE(read) << error.toStdString();
  ExpectSameJob(*read, SampleJob());
}

TEST(JobFileTest, RefusesAJobWithoutItsApplication) {
  QByteArray text = FormatJobFile(SampleJob());
  // The value stays in the text under another key, so the refusal must come from the missing key,
  // and the error has to name it.
  text.replace("Application=", "Program=");
  QString error;
  EXPECT_FALSE(ParseJobFile(text, &error));
  EXPECT_TRUE(error.contains(QStringLiteral("Application"))) << error.toStdString();
}

TEST(JobFileTest, TheSessionKeepsOnlyTheVariablesJtWrites) {
  const QByteArray text = FormatJobFile(SampleJob()) +
                          "LD_PRELOAD=/tmp/x.so\nPATH=/tmp\nLD_LIBRARY_PATH=/tmp\n"
                          "XAUTHORITY=/home/u/.Xauthority\n";
  QString error;
  const auto read = ParseJobFile(text, &error);
  ASSERT_TRUE(read) << error.toStdString();
  QStringList names;
  for (const auto& [name, value] : read->session) names << name;
  EXPECT_EQ(names, (QStringList{"DISPLAY", "DBUS_SESSION_BUS_ADDRESS", "XAUTHORITY"}));
}

TEST(JobFileTest, RefusesToWriteThroughALinkInItsPlace) {
  QTemporaryDir folder;
  const QString target = folder.filePath(QStringLiteral("target"));
  {
    QFile file(target);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("precious");
  }
  const QString linked = folder.filePath(QStringLiteral("051224_201000~News~x.job"));
  const QString dangling = folder.filePath(QStringLiteral("051224_201000~News~y.job"));
  ASSERT_TRUE(QFile::link(target, linked));
  // The link's target does not exist. Writing through the link would create "new", which the last
  // check rules out.
  ASSERT_TRUE(QFile::link(folder.filePath(QStringLiteral("new")), dangling));
  for (const QString& path : {linked, dangling}) {
    QString error;
    EXPECT_FALSE(WriteJobFile(path, SampleJob(), &error)) << path.toStdString();
    EXPECT_TRUE(error.contains(QStringLiteral("symbolic link"))) << error.toStdString();
    EXPECT_TRUE(QFileInfo(path).isSymLink());
  }
  QFile file(target);
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  EXPECT_EQ(file.readAll(), QByteArray("precious"));
  EXPECT_FALSE(QFile::exists(folder.filePath(QStringLiteral("new"))));
}

TEST(JobFileTest, ReportsAFolderItCannotWriteTo) {
  QString error;
  EXPECT_FALSE(WriteJobFile(QStringLiteral("/nonexistent/folder/x.job"), SampleJob(), &error));
  EXPECT_FALSE(error.isEmpty());
}

}  // namespace
}  // namespace orvex::jt
