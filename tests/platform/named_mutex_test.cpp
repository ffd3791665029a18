/*
 * Checks that a named mutex has one holder at a time and is free again once that holder lets go or
 * dies. One shared check runs against the flock-based and the fake implementation, each as two
 * objects over common state: a folder or a table. The second test forks a child that takes the
 * lock, then kills it.
 */
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QTemporaryDir>

#include "platform/fake/fake_named_mutexes.h"
#include "platform/linux/flock_named_mutexes.h"

namespace orvex::platform {
namespace {

void ExpectExclusive(NamedMutexes& first, NamedMutexes& second) {
  NamedMutexResult held = first.Create(QStringLiteral("OrvexStartRec"));
  ASSERT_TRUE(held.handle);
  EXPECT_FALSE(held.alreadyExisted);
  NamedMutexResult refused = second.Create(QStringLiteral("OrvexStartRec"));
  EXPECT_TRUE(refused.alreadyExisted);
  refused = {};
  EXPECT_FALSE(second.Create(QStringLiteral("Other")).alreadyExisted);
  held = {};
  EXPECT_FALSE(second.Create(QStringLiteral("OrvexStartRec")).alreadyExisted);
}

TEST(NamedMutexes, OneHolderAtATime) {
  QTemporaryDir temp;
  FlockNamedMutexes a(temp.path());
  FlockNamedMutexes b(temp.path());
  ExpectExclusive(a, b);

  FakeNamedMutexes fakeA;
  FakeNamedMutexes fakeB(fakeA.table());
  ExpectExclusive(fakeA, fakeB);
}

TEST(NamedMutexes, TheLockDiesWithItsHolder) {
  QTemporaryDir temp;
  int ready[2];
  ASSERT_EQ(::pipe(ready), 0);
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  // The child leaves only by a signal or _exit, so its copy of temp does not remove the folder the
  // parent still uses.
  if (child == 0) {
    FlockNamedMutexes mine(temp.path());
    NamedMutexResult held = mine.Create(QStringLiteral("OrvexStartRec"));
    const char byte = held.alreadyExisted ? 'n' : 'y';
    [[maybe_unused]] const ssize_t written = ::write(ready[1], &byte, 1);
    ::pause();
    ::_exit(0);
  }
  char byte = 0;
  // This read blocks until the child has tried the lock, so the parent cannot take it first.
  ASSERT_EQ(::read(ready[0], &byte, 1), 1);
  ASSERT_EQ(byte, 'y');
  FlockNamedMutexes mine(temp.path());
  EXPECT_TRUE(mine.Create(QStringLiteral("OrvexStartRec")).alreadyExisted);
  ::kill(child, SIGKILL);
  ::waitpid(child, nullptr, 0);
  EXPECT_FALSE(mine.Create(QStringLiteral("OrvexStartRec")).alreadyExisted);
}

}  // namespace
}  // namespace orvex::platform
