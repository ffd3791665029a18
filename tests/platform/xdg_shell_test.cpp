/*
 * Checks how a path or address becomes a URL and how XdgShell hands a document to an opener
 * program. Open() answers at once whether the document and the opener were found; a bad exit code
 * comes later through the callback. That needs a running event loop, so the tests serve it with
 * ServeUntil while they wait.
 */
#include "platform/linux/xdg_shell.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "platform/linux/linux_processes.h"

namespace orvex::platform {
namespace {

TEST(ShellOpenUrlTest, AddressesStayAddressesAndPathsBecomeFiles) {
  EXPECT_EQ(ShellOpenUrl(QStringLiteral("https://example.org/a?b=1")),
            QUrl(QStringLiteral("https://example.org/a?b=1")));
  EXPECT_EQ(ShellOpenUrl(QStringLiteral("/home/u/Orvex Start/manual/manual.htm")),
            QUrl::fromLocalFile(QStringLiteral("/home/u/Orvex Start/manual/manual.htm")));
  // A # in a file name must stay part of the path and not begin a URL fragment.
  EXPECT_EQ(ShellOpenUrl(QStringLiteral("/rec/a#1.ini")).toLocalFile(),
            QStringLiteral("/rec/a#1.ini"));
}

// The opener is a stand-in in a folder of the test's own: no desktop program is started.
class XdgShellTest : public ::testing::Test {
 protected:
  void SetUp() override {
    document = temp.filePath(QStringLiteral("My Manual/manual.htm"));
    // The folder must exist first, as QFile creates the file but not its folders.
    QDir().mkpath(temp.filePath(QStringLiteral("My Manual")));
    QFile file(document);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  }

  // An opener that notes its arguments and ends with the exit code.
  QString Opener(int exitCode) {
    const QString path = temp.filePath(QStringLiteral("opener%1").arg(exitCode));
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    // Each argument gets a line of its own, so a path with a blank that was split would show as
    // two lines. The two-value arg() fills both places in one pass, so a %2 inside the path is
    // left alone.
    file.write(QStringLiteral("#!/bin/sh\nprintf '%s\\n' \"$@\" > '%1'\nexit %2\n")
                   .arg(noted(), QString::number(exitCode))
                   .toUtf8());
    file.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    return path;
  }
  QString noted() const { return temp.filePath(QStringLiteral("noted.txt")); }
  QString Noted() const {
    QFile file(noted());
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
  }
  // Serves the event loop until the condition holds or 10 s pass.
  static bool ServeUntil(const std::function<bool()>& condition) {
    QDeadlineTimer deadline(10000);
    while (!condition() && !deadline.hasExpired())
      QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    // Asking once more counts a condition that was met in the last round before the deadline.
    return condition();
  }

  QTemporaryDir temp;
  QString document;
  // Declared after temp, since its initializer already uses the folder's path.
  LinuxProcesses processes{temp.path()};
};

TEST_F(XdgShellTest, AMissingFileOrOpenerIsSaidAtOnce) {
  XdgShell shell(processes, Opener(0));
  EXPECT_EQ(shell.Open(temp.filePath(QStringLiteral("none/manual.htm"))), OpenResult::kNotFound);
  EXPECT_EQ(shell.Open(QString()), OpenResult::kNotFound);

  XdgShell noOpener(processes, temp.filePath(QStringLiteral("no-such-opener")));
  EXPECT_EQ(noOpener.Open(document), OpenResult::kNoOpener);
  EXPECT_TRUE(Noted().isEmpty());
}

TEST_F(XdgShellTest, TheOpenerGetsThePathAndItsFailureIsToldLater) {
  struct Case {
    int exitCode;
    bool failed;
  };
  for (const Case& c : {Case{0, false}, Case{3, true}}) {
    SCOPED_TRACE(c.exitCode);
    // A note left by the previous case would end the wait below before this opener has written.
    QFile::remove(noted());
    XdgShell shell(processes, Opener(c.exitCode));
    bool failed = false;
    EXPECT_EQ(shell.Open(document, [&] { failed = true; }), OpenResult::kOpened);
    ASSERT_TRUE(ServeUntil([&] { return !Noted().isEmpty(); }));
    EXPECT_EQ(Noted(), document + QLatin1Char('\n'));
    if (c.failed) {
      EXPECT_TRUE(ServeUntil([&] { return failed; }));
    }
    // The watch ends with the opener; a success is never reported as a failure.
    ServeUntil([&] { return !shell.Watching(); });
    EXPECT_EQ(failed, c.failed);
  }
}

}  // namespace
}  // namespace orvex::platform
