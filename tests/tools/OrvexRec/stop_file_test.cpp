/*
 * Tests how a recording claims a file keyed by a number such as 4242, and how it is stopped
 * through that file. A claim leaves its process id there; RequestStop hands that id to a callback
 * and waits for the claim to end. Both sides run in this one process, with lambdas in place of a
 * real signal. The last test covers how the state folder follows from the environment.
 */
#include "stop_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QFile>
#include <QTemporaryDir>

namespace orvexrec {
namespace {

using namespace std::chrono_literals;

class StopFileTest : public testing::Test {
 protected:
  QTemporaryDir dir_;
  // Must stay below dir_: members are initialised in the order of declaration, and this one reads
  // dir_.path().
  QString path_ = StopFilePath(dir_.path(), 4242);
};

TEST_F(StopFileTest, PathIsKeyedByParent) {
  EXPECT_EQ(StopFilePath(QStringLiteral("/run/user/1000"), 4242),
            QStringLiteral("/run/user/1000/orvexrec-4242.pid"));
}

TEST_F(StopFileTest, OneClaimPerParentAtATime) {
  QString error;
  RecordingClaim first;
  ASSERT_TRUE(first.Claim(path_, &error)) << error.toStdString();
  QFile file(path_);
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  EXPECT_EQ(file.readAll().trimmed().toLong(), ::getpid());

  RecordingClaim second;
  EXPECT_FALSE(second.Claim(path_, &error));
  EXPECT_TRUE(error.contains(QStringLiteral("already running"))) << error.toStdString();

  RecordingClaim otherParent;
  EXPECT_TRUE(otherParent.Claim(StopFilePath(dir_.path(), 4243), &error));

  // Release removes the file, and an object whose earlier claim was refused can then claim the
  // same path.
  first.Release();
  EXPECT_FALSE(QFile::exists(path_));
  EXPECT_TRUE(second.Claim(path_, &error)) << error.toStdString();
}

TEST_F(StopFileTest, NothingRunningWithoutFileOrWithStaleFile) {
  int calls = 0;
  // Returns true on any call, so a wrong call would look like a delivered stop; the count of 0 at
  // the end proves that none was made.
  const StopSender count = [&calls](pid_t) { return ++calls > 0; };
  EXPECT_EQ(RequestStop(path_, 100ms, count), StopOutcome::kNothingRunning);

  // A recording that was killed leaves its file behind, unlocked.
  QFile stale(path_);
  // Written without a claim. The id 12345 may belong to an unrelated process by now, so it must
  // not reach the sender.
  ASSERT_TRUE(stale.open(QIODevice::WriteOnly));
  stale.write("12345\n");
  stale.close();
  EXPECT_EQ(RequestStop(path_, 100ms, count), StopOutcome::kNothingRunning);
  EXPECT_EQ(calls, 0);
}

TEST_F(StopFileTest, StopReachesTheClaimingProcessAndWaitsForItsEnd) {
  QString error;
  RecordingClaim claim;
  ASSERT_TRUE(claim.Claim(path_, &error));
  pid_t asked = 0;
  // The claim ends inside the callback, so 5s is just the upper limit of the wait.
  const StopOutcome outcome = RequestStop(path_, 5s, [&](pid_t pid) {
    asked = pid;
    claim.Release();
    return true;
  });
  EXPECT_EQ(outcome, StopOutcome::kStopped);
  EXPECT_EQ(asked, ::getpid());
}

TEST_F(StopFileTest, RecordingThatIgnoresTheStopIsReported) {
  QString error;
  RecordingClaim claim;
  ASSERT_TRUE(claim.Claim(path_, &error));
  // The claim is held through both calls, so the sender's result decides: true leads to a wait
  // that runs out after 100ms, false to kFailed.
  EXPECT_EQ(RequestStop(path_, 100ms, [](pid_t) { return true; }), StopOutcome::kStillRunning);
  EXPECT_EQ(RequestStop(path_, 100ms, [](pid_t) { return false; }), StopOutcome::kFailed);
}

TEST(StateFolderTest, RuntimeFolderOrPrivateTmpFolder) {
  const QByteArray saved = qgetenv("XDG_RUNTIME_DIR");
  QTemporaryDir runtime;
  QString error;
  qputenv("XDG_RUNTIME_DIR", runtime.path().toLocal8Bit());
  EXPECT_EQ(StateFolder(&error), runtime.path());

  qunsetenv("XDG_RUNTIME_DIR");
  const QString fallback = StateFolder(&error);
  EXPECT_EQ(fallback, QStringLiteral("/tmp/orvexrec-%1").arg(::getuid())) << error.toStdString();
  struct stat st {};
  ASSERT_EQ(::stat(fallback.toLocal8Bit().constData(), &st), 0);
  // The mask 077 covers the rights of group and others: 0700 gives 0, while 0755 would give 055.
  EXPECT_EQ(st.st_mode & 077, 0u);
  if (!saved.isEmpty()) qputenv("XDG_RUNTIME_DIR", saved);
}

}  // namespace
}  // namespace orvexrec
