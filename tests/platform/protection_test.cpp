/*
 * Checks sealing with a key and the file that keeps such a key. SodiumProtection gets its key from
 * a function, so the tests can supply one key, another or none. LoadOrCreateUserKey makes the file
 * on first use and reads the same key back later.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QFile>
#include <QTemporaryDir>

#include "platform/linux/user_key_file.h"
#include "platform/sodium_protection.h"

namespace orvex::platform {
namespace {

TEST(SodiumProtection, SealsAndOpensWithTheSameKeyOnly) {
  // The key is made once, in the capture; made in the body, it could differ between Protect and
  // Unprotect.
  SodiumProtection mine([key = SodiumProtection::NewKey()] { return key; });
  SodiumProtection other([key = SodiumProtection::NewKey()] { return key; });
  const std::optional<QByteArray> sealed = mine.Protect("secret");
  ASSERT_TRUE(sealed);
  EXPECT_FALSE(sealed->contains("secret"));
  EXPECT_EQ(mine.Unprotect(*sealed), QByteArray("secret"));
  EXPECT_FALSE(other.Unprotect(*sealed));
  QByteArray tampered = *sealed;
  tampered[tampered.size() - 1] = static_cast<char>(tampered.back() ^ 1);
  EXPECT_FALSE(mine.Unprotect(tampered));
  EXPECT_FALSE(mine.Unprotect("short"));
  // Two seals of one text differ: each has a nonce of its own.
  EXPECT_NE(*mine.Protect("secret"), *sealed);
}

TEST(SodiumProtection, WithoutAKeyNothingIsSealed) {
  SodiumProtection keyless([] { return std::optional<QByteArray>(); });
  EXPECT_FALSE(keyless.Protect("secret"));
}

TEST(UserKeyFile, IsMadeOnceWithModeSixHundred) {
  QTemporaryDir temp;
  const QString path = temp.filePath(QStringLiteral("config/orvex-start/key"));
  const std::optional<QByteArray> first = LoadOrCreateUserKey(path);
  ASSERT_TRUE(first);
  EXPECT_EQ(first->size(), SodiumProtection::kKeySize);
  struct stat info {};
  ASSERT_EQ(::stat(QFile::encodeName(path).constData(), &info), 0);
  // The mask leaves out the file type, which st_mode also holds.
  EXPECT_EQ(info.st_mode & 0777, 0600u);
  EXPECT_EQ(LoadOrCreateUserKey(path), first);

  QFile damaged(path);
  ASSERT_TRUE(damaged.open(QIODevice::WriteOnly | QIODevice::Truncate));
  damaged.write("short");
  damaged.close();
  // A file of the wrong length gives no key rather than a new one, which could not open earlier
  // seals.
  EXPECT_FALSE(LoadOrCreateUserKey(path));
}

}  // namespace
}  // namespace orvex::platform
