#include "presets_file.h"

#include <QDir>

#include "core/text_lines.h"
#include "platform/files.h"
#include "rules/recording/catalogue.h"

namespace orvex::cffav {

PresetList PresetsFromLines(const QStringList& lines) {
  PresetList presets;
  presets.names = PresetNames(lines);
  return presets;
}

std::optional<PresetList> ReadPresetsFile(const QString& path, QString* error) {
  const std::optional<QByteArray> content = platform::files::ReadAll(path, kRecToolIniMaxBytes);
  if (!content) {
    *error = QStringLiteral("cannot read the presets file %1").arg(QDir::toNativeSeparators(path));
    return std::nullopt;
  }
  PresetList presets = PresetsFromLines(TextFileLines(*content));
  presets.names.removeAll(QString());
  if (presets.names.isEmpty()) {
    *error = QStringLiteral("%1 lists no presets (no entries in its [PRESETS] section)")
                 .arg(QDir::toNativeSeparators(path));
    return std::nullopt;
  }
  return presets;
}

}  // namespace orvex::cffav
