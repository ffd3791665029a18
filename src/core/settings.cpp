/*
 * Reads and writes settings by Key, using the table row for section, stored name and default, with
 * each access going through one of two IniFile members. Typed reads are layered: ReadFlag uses
 * ReadInt, which uses Read. The password has its own path, which seals the value before it is
 * stored and opens it after reading. A Frozen copy answers from what was read when it was made.
 */
#include "core/settings.h"

#include "core/app_paths.h"
#include "core/numbers.h"
#include "platform/data_protection.h"
#include "platform/system_info.h"

namespace orvex {

namespace {
// The protected form is far longer than a clear value, so it is read without the usual cut.
constexpr int kProtectedValueMaxLength = 4096;
}  // namespace

Settings::Settings(const AppPaths& paths, const platform::SystemInfo& system,
                   platform::DataProtection& protection)
    : settingsFile_(paths.SettingsFile),
      profileFile_(paths.ProfileFile),
      system_(system),
      protection_(protection) {}

QString Settings::ReadSetting(const QString& section, const QString& key,
                              const QString& defaultValue) const {
  return settingsFile_.Read(section, key, defaultValue);
}

void Settings::WriteSetting(const QString& section, const QString& key,
                            const QString& value) const {
  settingsFile_.Write(section, key, value);
}

QString Settings::ReadProfileSetting(const QString& section, const QString& key,
                                     const QString& defaultValue) const {
  return profileFile_.Read(section, key, defaultValue);
}

QString Settings::DefaultValue(Key key) const {
  // The form DOMAIN\user that the scheduler expects for an account.
  if (key == Key::User) return system_.HostName() + QLatin1Char('\\') + system_.UserName();
  return KeyInfo(key).defaultValue;
}

QString Settings::Read(Key key) const {
  const SettingKey& info = KeyInfo(key);
  return ReadSetting(info.section, info.name, DefaultValue(key));
}

// The default stands in only for a missing key: a key present with an empty value reads as 0, even
// where the default is "500".
int Settings::ReadInt(Key key) const { return IntegerValue(Read(key)); }

// Any nonzero integer is true, so "-1" is true, while "0.5" loses its fraction and is false.
bool Settings::ReadFlag(Key key) const { return ReadInt(key) != 0; }

void Settings::Write(Key key, const QString& value) const {
  const SettingKey& info = KeyInfo(key);
  WriteSetting(info.section, info.name, value);
}

void Settings::Write(Key key, int value) const { Write(key, QString::number(value)); }

void Settings::WriteFlag(Key key, bool value) const { Write(key, value ? 1 : 0); }

Settings Settings::Frozen() const {
  Settings frozen = *this;
  frozen.settingsFile_ = settingsFile_.Frozen();
  frozen.profileFile_ = profileFile_.Frozen();
  // The password is opened now and kept in clear in the copy, so ReadPassword there needs no
  // further call to protection_.
  frozen.frozenPassword_ = ReadPassword();
  return frozen;
}

QString Settings::ReadPassword() const {
  if (frozenPassword_) return *frozenPassword_;
  const SettingKey& info = KeyInfo(Key::Pass);
  const QString stored = settingsFile_.Read(info.section, info.name, DefaultValue(Key::Pass),
                                            kProtectedValueMaxLength);
  // Only the marker tells a sealed value from a clear one.
  if (!stored.startsWith(kProtectedMarker)) return stored;
  const QByteArray sealed = QByteArray::fromHex(stored.mid(kProtectedMarker.size()).toLatin1());
  const std::optional<QByteArray> plain = protection_.Unprotect(sealed);
  return plain ? QString::fromUtf8(*plain) : QString();
}

void Settings::WritePassword(const QString& password) const {
  // An empty password is stored as an empty value without marker and reads back empty.
  if (password.isEmpty()) {
    Write(Key::Pass, QString());
    return;
  }
  const std::optional<QByteArray> sealed = protection_.Protect(password.toUtf8());
  // Without a user key the stored value is left as it was rather than written in clear text.
  if (!sealed) return;
  // Hex keeps the sealed bytes free of line breaks and quotes, which would not survive in an INI
  // value.
  Write(Key::Pass, kProtectedMarker + QString::fromLatin1(sealed->toHex()));
}

}  // namespace orvex
