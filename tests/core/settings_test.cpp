/*
 * Pins how Settings turns keys into lines of the settings file and back: defaults, numbers, flags
 * and the protected password. The fixture supplies a Program on a fake platform, and several tests
 * read or replace the file directly to check what is really stored. Profile names are read from a
 * separate file.
 */
#include "core/settings.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QSet>

#include "support/program_fixture.h"

namespace orvex {
namespace {

using testing::ProgramFixture;

class SettingsTest : public ProgramFixture {
 protected:
  const Settings& settings() const { return program->settings; }
  QByteArray SettingsFileContent() const {
    QFile file(program->paths.SettingsFile);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
  }
};

TEST_F(SettingsTest, AFreshInstallationReadsTheDefaults) {
  EXPECT_EQ(settings().Read(Key::MainPosLeft), QStringLiteral("500"));
  EXPECT_EQ(settings().Read(Key::TasksPosLeft), QStringLiteral("1500"));
  // Read gives the text as it stands, so the leading zero is kept; ReadInt is the way to a number.
  EXPECT_EQ(settings().Read(Key::AddBefore), QStringLiteral("05"));
  EXPECT_EQ(settings().Read(Key::AddAfter), QStringLiteral("10"));
  EXPECT_EQ(settings().Read(Key::DurationDef), QStringLiteral("3600"));
  EXPECT_EQ(settings().Read(Key::LCDPort), QStringLiteral("378"));
  EXPECT_TRUE(settings().ReadFlag(Key::RepeatOnce));
  EXPECT_TRUE(settings().ReadFlag(Key::RepeatFriday));
  EXPECT_FALSE(settings().ReadFlag(Key::RepeatSaturday));
  EXPECT_EQ(settings().ReadInt(Key::Profile), 0);
  EXPECT_EQ(settings().Read(Key::User), QStringLiteral("TVPC\\viewer"));
  EXPECT_EQ(settings().ReadPassword(), QString());
}

TEST_F(SettingsTest, EveryKeyOfTheTableIsNamedOnceAndLivesInItsSection) {
  // Names must differ across the whole table, even between sections.
  QSet<QString> names;
  for (const SettingKey& key : kSettingKeys) {
    EXPECT_TRUE(key.section == QLatin1String("Settings") ||
                key.section == QLatin1String("Scheduling") ||
                key.section == QLatin1String("Recurring") || key.section == QLatin1String("Orvex"));
    EXPECT_FALSE(names.contains(key.name)) << key.name.data();
    names.insert(key.name);
  }
  // A key added to or removed from the table needs this count changed as well.
  EXPECT_EQ(names.size(), 71);
}

TEST_F(SettingsTest, ValuesRoundTripAndNonNumbersReadAsZero) {
  settings().Write(Key::Channel, 7);
  settings().WriteFlag(Key::UseLCD, true);
  settings().Write(Key::AddParam, QStringLiteral("-x -y"));
  settings().Write(Key::MainPosTop, QStringLiteral("abc"));
  EXPECT_EQ(settings().ReadInt(Key::Channel), 7);
  EXPECT_TRUE(settings().ReadFlag(Key::UseLCD));
  EXPECT_EQ(settings().Read(Key::AddParam), QStringLiteral("-x -y"));
  EXPECT_EQ(settings().ReadInt(Key::MainPosTop), 0);
  // New keys follow the order in which they were written, and a flag that is set is stored as 1.
  EXPECT_TRUE(SettingsFileContent().contains("[Settings]\r\nChannel=7\r\nUseLCD=1\r\n"));
}

TEST_F(SettingsTest, ThePasswordIsStoredProtectedAndReadBack) {
  const QString password = QStringLiteral("s3cr\u00e9t \"pass\"");
  settings().WritePassword(password);
  const QByteArray file = SettingsFileContent();
  // The accented letter depends on the encoding, so the plain part before it is searched for.
  EXPECT_FALSE(file.contains("s3cr"));
  // Rules out a stored form that is merely the password's bytes written as hex.
  EXPECT_FALSE(file.contains(password.toUtf8().toHex()));
  EXPECT_TRUE(file.contains(QByteArray("Pass=") + Settings::kProtectedMarker.data()));
  EXPECT_EQ(settings().ReadPassword(), password);
}

TEST_F(SettingsTest, AClearTextPasswordFromAnOlderFileIsTakenAsItIs) {
  // Without the marker the value is returned as it stands. Writing it back, as done below,
  // replaces it with the protected form.
  WriteFile(program->paths.SettingsFile, "[Scheduling]\r\nPass=old secret\r\n");
  EXPECT_EQ(settings().ReadPassword(), QStringLiteral("old secret"));
  settings().WritePassword(settings().ReadPassword());
  EXPECT_FALSE(SettingsFileContent().contains("old secret"));
  EXPECT_EQ(settings().ReadPassword(), QStringLiteral("old secret"));
}

TEST_F(SettingsTest, APasswordThatCannotBeDecryptedReadsEmpty) {
  settings().WritePassword(QStringLiteral("secret"));
  // Another user's key: a second fake platform has a key of its own.
  platform::FakePlatform otherUser(programFolder, systemFolder);
  // Both programs share the same folders and so read the same file; the key alone differs. The
  // platform is declared first so that it outlives the program using it.
  const Program other(otherUser.services());
  EXPECT_EQ(other.settings.ReadPassword(), QString());

  // The marker decides how the value is read: text behind it that cannot be decrypted gives an
  // empty password, not "zz12" itself.
  WriteFile(program->paths.SettingsFile,
            QByteArray("[Scheduling]\r\nPass=") + Settings::kProtectedMarker.data() + "zz12\r\n");
  EXPECT_EQ(settings().ReadPassword(), QString());
}

TEST_F(SettingsTest, AnUnwritableSettingsFileIsIgnored) {
  QDir().mkpath(program->paths.SettingsFile);  // a folder where the file should be
  settings().Write(Key::MainPosLeft, 100);
  settings().WritePassword(QStringLiteral("x"));
  // The default comes back, so the 100 that could not be saved is not kept in memory either.
  EXPECT_EQ(settings().Read(Key::MainPosLeft), QStringLiteral("500"));
}

TEST_F(SettingsTest, ProfileNamesComeFromProfilesIni) {
  WriteFile(program->paths.ProfileFile, "[Names]\r\nProfile1=Sport\r\n");
  // Section and key match without regard to case here too, and the default is returned for a
  // missing name.
  EXPECT_EQ(settings().ReadProfileSetting("names", "profile1", ""), QStringLiteral("Sport"));
  EXPECT_EQ(settings().ReadProfileSetting("Names", "Profile2", "none"), QStringLiteral("none"));
}

}  // namespace
}  // namespace orvex
