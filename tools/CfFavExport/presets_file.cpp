/*
 * Turns the lines of an INI file into the preset names and a map from tvg-id to preset name. The
 * names are collected first, since an id is accepted only for a name already in that list. Reading
 * from disk adds a size limit and refuses a file that yields no names.
 */
#include "presets_file.h"

#include <QDir>

#include "core/text_lines.h"
#include "platform/files.h"
#include "rules/recording/catalogue.h"

namespace orvex::cffav {

namespace {
// Where the recording tool's M3U import keeps each preset's tvg-id, as NAME=ID.
const QString kTvgIdsHeader = QStringLiteral("[TvgIds]");
}  // namespace

PresetList PresetsFromLines(const QStringList& lines) {
  PresetList presets;
  presets.names = PresetNames(lines);
  bool inTvgIds = false;
  for (const QString& line : lines) {
    const QString text = line.trimmed();
    if (text.startsWith(u'[')) {
      inTvgIds = text.compare(kTvgIdsHeader, Qt::CaseInsensitive) == 0;
      continue;
    }
    // Splits at the first "=", so an id may contain one but a name may not: "News = N1=x" gives
    // the name "News" and the id "n1=x". Ids are stored in lower case, so a lookup must use lower
    // case too.
    const qsizetype equals = text.indexOf(u'=');
    if (!inTvgIds || equals <= 0 || text.startsWith(u';')) continue;
    const QString name = text.left(equals).trimmed();
    const QString id = text.mid(equals + 1).trimmed().toLower();
    // Only a preset the channel box lists can be named, and the first to claim an id keeps it.
    if (!id.isEmpty() && presets.names.contains(name) && !presets.presetByTvgId.contains(id)) {
      presets.presetByTvgId.insert(id, name);
    }
  }
  return presets;
}

std::optional<PresetList> ReadPresetsFile(const QString& path, QString* error) {
  const std::optional<QByteArray> content = platform::files::ReadAll(path, kRecToolIniMaxBytes);
  if (!content) {
    *error = QStringLiteral("cannot read the presets file %1: no readable file of at most %2 MB")
                 .arg(QDir::toNativeSeparators(path))
                 .arg(kRecToolIniMaxBytes / (1024 * 1024));
    return std::nullopt;
  }
  PresetList presets = PresetsFromLines(TextFileLines(*content));
  // Blank entries go before the emptiness check, so a list of nothing but blanks is refused.
  presets.names.removeAll(QString());
  if (presets.names.isEmpty()) {
    *error = QStringLiteral("%1 lists no presets (no entries in its [PRESETS] section)")
                 .arg(QDir::toNativeSeparators(path));
    return std::nullopt;
  }
  return presets;
}

}  // namespace orvex::cffav
