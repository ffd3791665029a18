#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>

#include "support/private_environment.h"

namespace orvex {
namespace {

// The real program in a copy of its folder, with its own home, ended from outside.
class ProgramE2eTest : public ::testing::Test {
 protected:
  void SetUp() override {
    folder = temp.filePath(QStringLiteral("Orvex Start"));
    ASSERT_TRUE(QDir().mkpath(folder));
    ASSERT_TRUE(QFile::copy(QStringLiteral(ORVEX_PROGRAM_DIR "/orvex-start"),
                            folder + QStringLiteral("/orvex-start")));
    program.setProcessEnvironment(testing::PrivateEnvironment(temp));
    program.setProgram(folder + QStringLiteral("/orvex-start"));
    program.setWorkingDirectory(temp.path());
    // The front panel is initialised at every start; no parallel port has base address 0, so
    // the program writes to the emulated panel, never to a real port.
    QFile settings(folder + QStringLiteral("/Orvex Start.ini"));
    ASSERT_TRUE(settings.open(QIODevice::WriteOnly));
    settings.write("[Settings]\r\nLCDPort=0\r\n");
  }

  QStringList LogLines() const {
    QFile file(folder + QStringLiteral("/Orvex Start.log"));
    if (!file.open(QIODevice::ReadOnly)) return {};
    QStringList lines = QString::fromUtf8(file.readAll()).split(QStringLiteral("\r\n"));
    lines.removeAll(QString());
    return lines;
  }

  QTemporaryDir temp;
  QString folder;
  QProcess program;
};

TEST_F(ProgramE2eTest, SigtermClosesAFreshProgramWithTwoLogLines) {
  program.start();
  ASSERT_TRUE(program.waitForStarted());
  // The info folder appears at start-up, before the windows load.
  QElapsedTimer elapsed;
  elapsed.start();
  while (!QDir(folder + QStringLiteral("/inf")).exists() && elapsed.elapsed() < 10000)
    QThread::msleep(50);
  QThread::msleep(1000);
  program.terminate();
  ASSERT_TRUE(program.waitForFinished(10000));
  EXPECT_EQ(program.exitStatus(), QProcess::NormalExit);
  EXPECT_EQ(program.exitCode(), 0);

  EXPECT_TRUE(QDir(folder + QStringLiteral("/inf")).exists());
  const QStringList lines = LogLines();
  ASSERT_EQ(lines.size(), 2) << lines.join(QLatin1Char('|')).toStdString();
  EXPECT_TRUE(lines[0].endsWith(QStringLiteral(": "))) << lines[0].toStdString();
  EXPECT_TRUE(lines[1].endsWith(QStringLiteral(": Program closed. Next scheduled Recording:   ")));
  EXPECT_EQ(lines[0].size(), 21);
  // The close wrote the settings beside the one given.
  QFile settings(folder + QStringLiteral("/Orvex Start.ini"));
  ASSERT_TRUE(settings.open(QIODevice::ReadOnly));
  const QByteArray written = settings.readAll();
  EXPECT_TRUE(written.contains("UseLCD=0")) << written.toStdString();
  EXPECT_TRUE(written.contains("LCDPort=0")) << written.toStdString();
}

TEST_F(ProgramE2eTest, PipesInPlaceOfItsFilesNeitherBlockNorAreReplaced) {
  // A pipe without a writer blocks whoever opens it to read: the settings and profile files,
  // an info file and a job file named like tasks.
  const QString tasks = temp.filePath(QStringLiteral("XDG_DATA_HOME/orvex-start/tasks"));
  ASSERT_TRUE(QDir().mkpath(folder + QStringLiteral("/inf")));
  ASSERT_TRUE(QDir().mkpath(tasks));
  const QStringList pipes{folder + QStringLiteral("/Orvex Start.ini"),
                          folder + QStringLiteral("/Profiles.ini"),
                          folder + QStringLiteral("/inf/051224_201000~A~B.inf"),
                          tasks + QStringLiteral("/051224_201000~A~B.job")};
  for (const QString& pipe : pipes) {
    QFile::remove(pipe);
    ASSERT_EQ(::mkfifo(QFile::encodeName(pipe), 0600), 0);
  }

  program.start();
  ASSERT_TRUE(program.waitForStarted());
  // Long enough for the windows to load and the main timer to list the tasks.
  QThread::msleep(2500);
  program.terminate();
  ASSERT_TRUE(program.waitForFinished(10000));
  EXPECT_EQ(program.exitStatus(), QProcess::NormalExit);
  EXPECT_EQ(program.exitCode(), 0);
  EXPECT_EQ(LogLines().size(), 2);
  for (const QString& pipe : pipes) {
    struct stat info {};
    ASSERT_EQ(::stat(QFile::encodeName(pipe), &info), 0) << pipe.toStdString();
    EXPECT_TRUE(S_ISFIFO(info.st_mode)) << pipe.toStdString();
  }
}

}  // namespace
}  // namespace orvex
