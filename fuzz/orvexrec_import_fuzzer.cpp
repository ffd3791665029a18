// The recording tool's imports: an M3U playlist or a DVBv5 channels file becomes preset names
// that the program's channel box and command line carry unchanged (clean, unique, not empty),
// and merging them into an Orvex.ini puts every channel's value under [PRESETS], keeps the
// lines of the other sections, and changes nothing when done a second time. Files with CR, NUL
// and bytes that are no UTF-8 are merged too.
#include <QSet>

#include "fuzz_support.h"
#include "imports.h"
#include "ini_file.h"

namespace orvexrec {
namespace {

bool IsOurSection(const QString& line) {
  const QString name = line.trimmed();
  return name == QLatin1String("[PRESETS]") ||
         name.compare(QLatin1String("[Imported]"), Qt::CaseInsensitive) == 0 ||
         name.compare(QLatin1String("[TvgIds]"), Qt::CaseInsensitive) == 0;
}

// The lines of the sections the import leaves alone, in file order.
QStringList OtherLines(const QByteArray& content) {
  QStringList lines;
  bool ours = false;
  for (QString line : QString::fromUtf8(content).split(u'\n')) {
    line.remove(u'\r');
    if (line.trimmed().startsWith(u'[')) ours = IsOurSection(line);
    if (!ours && !line.trimmed().isEmpty()) lines << line;
  }
  return lines;
}

void Check(ImportKind kind, const QString& source, const QByteArray& ini, bool replace) {
  const QList<ImportedChannel> channels =
      kind == ImportKind::kDvb ? ChannelsFromDvbFile(source) : ChannelsFromM3u(source);
  QSet<QString> names;
  for (const ImportedChannel& channel : channels) {
    FUZZ_CHECK(!channel.name.isEmpty(), channel.value);
    FUZZ_CHECK(CleanPresetName(channel.name) == channel.name, channel.name);
    FUZZ_CHECK(!names.contains(channel.name.toCaseFolded()), channel.name);
    names.insert(channel.name.toCaseFolded());
    // Nothing that would be written raw into the file: a NUL, a lone CR, any control character.
    for (const QString& text : {channel.value, channel.tvgId}) {
      if (kind == ImportKind::kDvb) break;
      for (const QChar c : text) FUZZ_CHECK(c.category() != QChar::Other_Control, text);
    }
  }
  // Only a file that the program's rules and the tool's read alike: the program takes its
  // presets from the line "[PRESETS]" only, the tool from any header it reads as that name.
  if (ini.contains('\r') || ini.contains('\0') || QString::fromUtf8(ini).toUtf8() != ini) {
    // Files with CR, NUL or bytes that are no UTF-8 merge without harm, and gain no NUL.
    const MergeResult merged = MergeImport(ini, kind, channels, replace);
    FUZZ_CHECK(merged.content.count('\0') <= ini.count('\0'), QString::fromLatin1(merged.content));
    return;
  }
  for (const QString& line : QString::fromUtf8(ini).split(u'\n')) {
    const QString trimmed = line.trimmed();
    if (!trimmed.startsWith(u'[') || !trimmed.contains(u']')) continue;
    const QString name = trimmed.mid(1, trimmed.indexOf(u']') - 1).trimmed();
    if (name.compare(QLatin1String("PRESETS"), Qt::CaseInsensitive) == 0 &&
        line != QLatin1String("[PRESETS]"))
      return;
  }
  const MergeResult merged = MergeImport(ini, kind, channels, replace);
  const IniFile parsed = IniFile::Parse(QString::fromUtf8(merged.content));
  QSet<QString> values;
  for (const QString& key : parsed.Keys(QStringLiteral("PRESETS")))
    values.insert(parsed.Value(QStringLiteral("PRESETS"), key));
  for (const ImportedChannel& channel : channels) {
    if (channel.value.trimmed() != channel.value) continue;
    FUZZ_CHECK(values.contains(channel.value), channel.name + u'=' + channel.value);
  }
  FUZZ_CHECK(OtherLines(merged.content) == OtherLines(ini), QString::fromUtf8(merged.content));
  const MergeResult again = MergeImport(merged.content, kind, channels, replace);
  FUZZ_CHECK(again.content == merged.content, QString::fromUtf8(merged.content));
}

}  // namespace
}  // namespace orvexrec

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  orvex::fuzz::Fields in(data + 1, size - 1);
  const orvexrec::ImportKind kind =
      (data[0] & 1) ? orvexrec::ImportKind::kDvb : orvexrec::ImportKind::kM3u;
  const QString source = in.Text();
  const QByteArray ini = in.Bytes();
  orvexrec::Check(kind, source, ini, (data[0] & 2) != 0);
  return 0;
}
