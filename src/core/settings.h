#pragma once

#include <QString>
#include <optional>

#include "core/ini_file.h"
#include "core/setting_keys.h"

namespace orvex {

struct AppPaths;
namespace platform {
class DataProtection;
class SystemInfo;
}  // namespace platform

// "Orvex Start.ini" and "Profiles.ini" through the key table. Write failures are ignored: the
// program runs on with the values in its controls.
class Settings {
 public:
  Settings(const AppPaths& paths, const platform::SystemInfo& system,
           platform::DataProtection& protection);

  QString ReadSetting(const QString& section, const QString& key,
                      const QString& defaultValue) const;
  void WriteSetting(const QString& section, const QString& key, const QString& value) const;
  QString ReadProfileSetting(const QString& section, const QString& key,
                             const QString& defaultValue) const;

  QString Read(Key key) const;
  int ReadInt(Key key) const;
  bool ReadFlag(Key key) const;
  void Write(Key key, const QString& value) const;
  void Write(Key key, int value) const;
  void WriteFlag(Key key, bool value) const;

  // The account password: stored protected for this user, never in clear text. A value from an
  // older file without the marker is taken as it is; one that cannot be decrypted reads empty.
  QString ReadPassword() const;
  void WritePassword(const QString& password) const;

  QString DefaultValue(Key key) const;

  // Both files and the password as they read now, for a window built later that must show what
  // its load would have read at start. Its writes are refused.
  Settings Frozen() const;

  // Writes made while the batch lives reach the settings file together, in one write.
  IniFile::Batch WriteBatch() const { return IniFile::Batch(settingsFile_); }

  static constexpr QLatin1StringView kProtectedMarker{"OrvexProtected1:"};

 private:
  IniFile settingsFile_;
  IniFile profileFile_;
  const platform::SystemInfo& system_;
  platform::DataProtection& protection_;
  std::optional<QString> frozenPassword_;
};

}  // namespace orvex
