/*
 * Runs real shell scripts in the role of a grabber and checks what comes back: the output, the
 * reason for a failure, and what is left running afterwards. A command text is first split into
 * words, and the words are then started as a program without a shell of their own. RunGrabber
 * takes either a buffer, which stays free of guide data after a failure, or a callback, which gets
 * the output piece by piece as it arrives. The process tests need a POSIX system with sh, and one
 * of them also setsid.
 */
#include "grabber.h"

#include <gtest/gtest.h>
#include <signal.h>

#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <cerrno>

namespace orvex::cffav {
namespace {

// Quotes and backslashes group characters, and pieces that touch join into one word: 'it''s' gives
// its. Semicolons, pipes, ~ and $( ) have no meaning here and reach the program as plain text.
TEST(GrabberTest, ACommandSplitsAsAShellWouldWithoutRunningOne) {
  const struct {
    const char* command;
    QStringList words;
  } cases[] = {
      {"tv_grab_eu_epgdata --days 7", {"tv_grab_eu_epgdata", "--days", "7"}},
      {"  tv_grab_fi   --offset 1 ", {"tv_grab_fi", "--offset", "1"}},
      {"tv_grab_zz_sdjson --config-file \"/home/me/My Guide/sd.conf\"",
       {"tv_grab_zz_sdjson", "--config-file", "/home/me/My Guide/sd.conf"}},
      {"cat.sh '/path/my conf/epg.xml'", {"cat.sh", "/path/my conf/epg.xml"}},
      {"e\\ f 'it''s'", {"e f", "its"}},
      {"tv_grab_x; rm -rf ~ $(reboot) | tee",
       {"tv_grab_x;", "rm", "-rf", "~", "$(reboot)", "|", "tee"}},
  };
  for (const auto& c : cases) {
    QString error;
    const auto words = SplitGrabberCommand(QString::fromUtf8(c.command), &error);
    ASSERT_TRUE(words) << c.command << ": " << error.toStdString();
    EXPECT_EQ(*words, c.words) << c.command;
  }
  // Refused are a command without words, one with a line break, one whose program name is empty,
  // and one with an open quote. Each has to set a reason.
  for (const char* bad : {"", "   ", "tv_grab_x\n--days 1", "'' --days 1", "cat.sh 'my conf"}) {
    QString error;
    EXPECT_FALSE(SplitGrabberCommand(QString::fromUtf8(bad), &error)) << bad;
    EXPECT_FALSE(error.isEmpty());
  }
}

struct GrabRun {
  bool ok = false;
  QByteArray output;
  QString error;
};

// Runs the script through sh -c, which is why the error texts below name "sh" and not the command
// inside the script.
GrabRun Grab(const QString& script, GrabLimits limits = {}) {
  GrabRun run;
  run.ok = RunGrabber({QStringLiteral("sh"), QStringLiteral("-c"), script}, limits, &run.output,
                      &run.error);
  return run;
}

TEST(GrabberTest, TheGuideIsWhatTheGrabberWritesToItsOutput) {
  // Its input is empty, so a grabber that asks a question reads the end at once.
  const GrabRun run =
      Grab(QStringLiteral("read answer; echo \"<tv>$answer</tv>\"; echo noise >&2"));
  ASSERT_TRUE(run.ok) << run.error.toStdString();
  EXPECT_EQ(run.output, QByteArray("<tv></tv>\n"));
}

TEST(GrabberTest, AFailingGrabberGivesNoGuideAndSaysWhy) {
  const struct {
    const char* script;
    const char* reason;
  } cases[] = {
      {"echo '<tv/>'; exit 3", "the grabber \"sh\" failed with exit code 3"},
      {"echo '<tv/>'; kill -9 $$", "the grabber \"sh\" ended abnormally"},
      {"true", "the grabber \"sh\" wrote no guide"},
      {"printf ' \\n\\n'", "the grabber \"sh\" wrote no guide"},
  };
  for (const auto& c : cases) {
    const GrabRun run = Grab(QString::fromUtf8(c.script));
    EXPECT_FALSE(run.ok) << c.script;
    EXPECT_EQ(run.error, QString::fromUtf8(c.reason)) << c.script;
    // The first two scripts write a guide before they fail. That text must not come back, or a
    // caller could take half a guide for a whole one.
    EXPECT_TRUE(run.output.trimmed().isEmpty()) << c.script;
  }
}

TEST(GrabberTest, AGrabberPastItsLimitsIsStopped) {
  GrabLimits oneSecond;
  oneSecond.seconds = 1;
  QElapsedTimer clock;
  clock.start();
  // Output closed but the program runs on: the time limit still holds.
  GrabRun run = Grab(QStringLiteral("echo '<tv>'; exec >&-; sleep 30"), oneSecond);
  EXPECT_FALSE(run.ok);
  EXPECT_EQ(run.error, QStringLiteral("the grabber \"sh\" did not finish within 1 second and was "
                                      "stopped"));
  // The bound lies well above the limit of 1 second, to allow for a slow machine, and below the 30
  // seconds of the sleep, so waiting for the script to end would fail the test.
  EXPECT_LT(clock.elapsed(), 20000);

  GrabLimits oneMegabyte;
  oneMegabyte.bytes = 1024 * 1024;
  // The loop never ends by itself, so the size limit has to stop it.
  run = Grab(QStringLiteral("while :; do echo '<programme>'; done"), oneMegabyte);
  EXPECT_FALSE(run.ok);
  EXPECT_EQ(run.error, QStringLiteral("the grabber \"sh\" wrote more than 1 MB and was stopped"));
  EXPECT_TRUE(run.output.isEmpty());
}

// A background job and a daemon of its own session that ignores SIGTERM: neither outlives
// the grab, whether the grabber ends or is stopped at its time limit.
TEST(GrabberTest, WhatTheGrabberStartedEndsWithTheGrab) {
  for (const char* end : {"echo '<tv/>'", "sleep 30"}) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString pids = dir.filePath(QStringLiteral("pids"));
    GrabLimits limits;
    limits.seconds = 2;
    // The script records the process id of both sleeps and waits for two lines before it goes on,
    // so neither can be missed. $! is the id of the background job. In the second shell exec keeps
    // the id that $$ wrote, and an ignored signal stays ignored across exec, so that sleep does
    // not react to SIGTERM.
    const GrabRun run =
        Grab(QStringLiteral("sleep 300 & echo $! >> '%1'\n"
                            "setsid sh -c 'trap \"\" TERM; echo $$ >> \"%1\"; "
                            "exec sleep 300' &\n"
                            "until [ \"$(wc -l < '%1')\" -ge 2 ]; do sleep 0.05; done\n"
                            "%2\n")
                 .arg(pids, QLatin1String(end)),
             limits);
    // The ending that begins with "echo" finishes normally and succeeds; "sleep 30" runs into the
    // limit of 2 seconds and fails.
    EXPECT_EQ(run.ok, end[0] == 'e') << run.error.toStdString();
    QFile file(pids);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QList<QByteArray> lines = file.readAll().trimmed().split('\n');
    ASSERT_EQ(lines.size(), 2) << end;
    for (const QByteArray& line : lines) {
      const pid_t pid = line.toInt();
      ASSERT_GT(pid, 0);
      // Signal 0 sends nothing and only asks whether the process exists. ESRCH means that it is
      // gone, and not even waiting as a zombie to be collected.
      EXPECT_EQ(::kill(pid, 0), -1) << end << ": " << pid << " still runs";
      EXPECT_EQ(errno, ESRCH);
    }
  }
}

TEST(GrabberTest, AGrabberThatIsNotThereCannotStart) {
  QByteArray output;
  QString error;
  EXPECT_FALSE(RunGrabber({QStringLiteral("/nonexistent/tv_grab_none")}, {}, &output, &error));
  EXPECT_TRUE(
      error.startsWith(QStringLiteral("cannot start the grabber \"/nonexistent/tv_grab_none\"")))
      << error.toStdString();
}

}  // namespace
}  // namespace orvex::cffav

namespace orvex::cffav {
namespace {

// The grabber goes on only once the first part of its output has been handed on: a grab that
// held the output until the grabber ended would wait for it in vain.
TEST(GrabberTest, TheOutputIsHandedOnAsTheGrabberWritesIt) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const QString seen = dir.filePath(QStringLiteral("seen"));
  GrabLimits limits;
  limits.seconds = 60;
  QByteArray output;
  int pieces = 0;
  QString error;
  const bool ran = RunGrabber(
      {QStringLiteral("sh"), QStringLiteral("-c"),
       QStringLiteral("echo '<tv>'; until [ -e '%1' ]; do sleep 0.05; done; echo '</tv>'; exit 4")
           .arg(seen)},
      limits,
      [&](QByteArrayView piece) {
        // Opening the file for writing creates it, which is the sign the script waits for. Doing
        // so on the first piece alone ties the rest of the output to that piece having arrived.
        if (pieces++ == 0) QFile(seen).open(QIODevice::WriteOnly);
        output += piece;
      },
      &error);
  EXPECT_FALSE(ran);
  // What it wrote before it failed was handed on all the same.
  EXPECT_EQ(error, QStringLiteral("the grabber \"sh\" failed with exit code 4"));
  EXPECT_EQ(output, QByteArray("<tv>\n</tv>\n"));
  // The closing tag cannot be written before the first piece was seen, so at least two calls are
  // certain. More are allowed, since a pipe may split the output anywhere.
  EXPECT_GE(pieces, 2);
}

}  // namespace
}  // namespace orvex::cffav
