/*
 * Takes the guide folder from a single -cf: argument, or from the settings file when there are no
 * arguments, and puts a reason in *error whenever it returns nothing.
 */
#include "guide_options.h"

#include "core/ini_file.h"
#include "core/setting_keys.h"

namespace orvex::guide {

std::optional<QString> GuideFolderOf(const QStringList& arguments, const QString& settingsFile,
                                     QString* error) {
  std::optional<QString> folder;
  for (const QString& word : arguments) {
    if (!word.startsWith(u"-cf:", Qt::CaseInsensitive)) {
      *error = QStringLiteral("unknown argument: ") + word;
      return std::nullopt;
    }
    if (folder) {
      *error = QStringLiteral("the guide folder is given twice");
      return std::nullopt;
    }
    folder = word.mid(4);
  }
  if (!folder) {
    const SettingKey& key = KeyInfo(Key::PathCfDb);
    folder = IniFile(settingsFile).Read(key.section, key.name, key.defaultValue);
  }
  // A bare -cf: counts as a given folder, so the settings are not asked and its empty text is
  // refused here.
  if (folder->trimmed().isEmpty()) {
    *error = QStringLiteral(
        "no guide folder: choose the guide database folder in the settings of Orvex Start, or "
        "give it with -cf:GUIDEFOLDER");
    return std::nullopt;
  }
  return folder;
}

}  // namespace orvex::guide
