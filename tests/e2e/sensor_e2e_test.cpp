#include <gtest/gtest.h>

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>

#include "support/private_environment.h"

namespace orvex {
namespace {

QByteArray ReadBytes(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void WriteBytes(const QString& path, const QByteArray& bytes) {
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
  file.write(bytes);
}

// The children of a process that have ended and were not reaped.
QStringList ZombieChildren(qint64 pid) {
  QStringList zombies;
  const QString task = QStringLiteral("/proc/%1/task/%1/children").arg(pid);
  for (const QByteArray& child : ReadBytes(task).split(' ')) {
    if (child.trimmed().isEmpty()) continue;
    const QByteArray stat = ReadBytes(QStringLiteral("/proc/") + child.trimmed() + "/stat");
    const qsizetype close = stat.lastIndexOf(')');
    if (close >= 0 && stat.mid(close + 2, 1) == "Z") zombies << QString::fromLatin1(child);
  }
  return zombies;
}

// The real program in a program folder with a blank in its name, with a stand-in sensor tool
// that writes its file beside itself as the real one does.
TEST(SensorE2eTest, TheSensorTimerStartsTheToolFromTheProgramFolderAndReapsIt) {
  QTemporaryDir temp;
  const QString folder = temp.filePath(QStringLiteral("Orvex Start"));
  ASSERT_TRUE(QDir().mkpath(folder));
  ASSERT_TRUE(QFile::copy(QStringLiteral(ORVEX_PROGRAM_DIR "/orvex-start"),
                          folder + QStringLiteral("/orvex-start")));
  const QString tool = folder + QStringLiteral("/MbmReadData");
  WriteBytes(tool,
             "#!/bin/sh\n"
             "cd \"$(dirname \"$0\")\"\n"
             "printf '[Sensor 1]\\r\\nName=CPU\\r\\nValue=45.0\\r\\n' > MbmReadData.ini.new\n"
             "mv MbmReadData.ini.new MbmReadData.ini\n"
             "echo started >> tool-runs\n");
  QFile::setPermissions(tool, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
  WriteBytes(folder + QStringLiteral("/Orvex Start.ini"),
             "[Settings]\r\nReadMbm=1\r\nMbmSensorNo=1\r\n");

  QProcess program;
  program.setProcessEnvironment(testing::PrivateEnvironment(temp));
  program.setProgram(folder + QStringLiteral("/orvex-start"));
  program.setWorkingDirectory(temp.path());
  program.start();
  ASSERT_TRUE(program.waitForStarted());

  // The first tick reads, the second starts the tool.
  QElapsedTimer elapsed;
  elapsed.start();
  const QString runs = folder + QStringLiteral("/tool-runs");
  while (!QFile::exists(runs) && elapsed.elapsed() < 20000) QThread::msleep(100);
  ASSERT_TRUE(QFile::exists(runs));
  EXPECT_TRUE(ReadBytes(folder + QStringLiteral("/MbmReadData.ini")).contains("Value=45.0"));

  // The ended tool is reaped by the program, not left as a zombie.
  QThread::msleep(2500);
  EXPECT_TRUE(ZombieChildren(program.processId()).isEmpty());

  program.terminate();
  ASSERT_TRUE(program.waitForFinished(10000));
  EXPECT_EQ(program.exitCode(), 0);
}

}  // namespace
}  // namespace orvex
