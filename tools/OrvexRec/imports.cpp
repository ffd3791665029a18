#include "imports.h"

#include <QCryptographicHash>
#include <QHash>
#include <QRegularExpression>
#include <QSet>
#include <QStringDecoder>
#include <algorithm>
#include <optional>

#include "preset.h"
#include "sources/dvb_channels_file.h"

namespace orvexrec {
namespace {

QString KindText(ImportKind kind) {
  return kind == ImportKind::kDvb ? QStringLiteral("dvb") : QStringLiteral("m3u");
}

QString Folded(const QString& name) { return name.toCaseFolded(); }

// The first free name of "NAME", "NAME (2)", "NAME (3)", ...; a number the name has already
// is counted on ("Sport (2)" taken gives "Sport (3)", not "Sport (2) (2)").
QString FreeName(const QString& name, const QSet<QString>& taken) {
  if (!taken.contains(Folded(name))) return name;
  static const QRegularExpression kNumbered(QStringLiteral("^(.*\\S) \\((\\d{1,6})\\)$"));
  const QRegularExpressionMatch numbered = kNumbered.match(name);
  const QString base = numbered.hasMatch() ? numbered.captured(1) : name;
  for (int n = numbered.hasMatch() ? numbered.captured(2).toInt() + 1 : 2;; ++n) {
    const QString candidate = QStringLiteral("%1 (%2)").arg(base).arg(n);
    if (!taken.contains(Folded(candidate))) return candidate;
  }
}

// Names made unique within one import, the later ones numbered: "Sport", "Sport (2)".
void MakeUnique(QList<ImportedChannel>& channels) {
  QSet<QString> seen;
  for (ImportedChannel& channel : channels) {
    channel.name = FreeName(channel.name, seen);
    seen.insert(Folded(channel.name));
  }
}

// Where an imported preset came from: its [Imported] value, "m3u" or "dvb" and the source's
// mark ("m3u 1f0c..."); presets imported before sources were told apart have no mark.
struct Origin {
  QString kind;
  QString source;
};

Origin OriginOf(const QString& value) {
  const QString simplified = value.simplified();
  const qsizetype blank = simplified.indexOf(QLatin1Char(' '));
  if (blank < 0) return {simplified.toLower(), {}};
  return {simplified.left(blank).toLower(), simplified.mid(blank + 1)};
}

// The lines of a file, each with its line end, so that untouched ones go back as they came.
class IniLines {
 public:
  // Where a section is and what it holds: the lines of its entries by folded name (a name
  // may stand twice; the first one counts), and the line after which new entries go (its last
  // entry, else its header).
  struct Section {
    std::optional<qsizetype> header;
    qsizetype insertAfter = -1;
    QHash<QString, QList<qsizetype>> linesOf;
    QList<std::pair<QString, qsizetype>> entries;

    std::optional<qsizetype> First(const QString& folded) const {
      const auto lines = linesOf.constFind(folded);
      if (lines == linesOf.cend()) return std::nullopt;
      return lines->first();
    }
  };

  explicit IniLines(const QByteArray& content) {
    qsizetype start = 0;
    while (start < content.size()) {
      qsizetype end = content.indexOf('\n', start);
      end = end < 0 ? content.size() : end + 1;
      lines_ << content.mid(start, end - start);
      start = end;
    }
    for (const QByteArray& line : lines_) {
      if (line.endsWith('\n')) {
        eol_ = line.endsWith("\r\n") ? QByteArray("\r\n") : QByteArray("\n");
        break;
      }
    }
  }

  // [PRESETS] is found as the program finds it, exactly; our own sections without case.
  Section Scan(const QString& name) const {
    Section section;
    const QString header = QLatin1Char('[') + name + QLatin1Char(']');
    for (qsizetype i = 0; i < lines_.size() && !section.header; ++i) {
      const QString text = Text(i);
      if (name == kPresetsSection ? text == header
                                  : text.trimmed().compare(header, Qt::CaseInsensitive) == 0)
        section.header = i;
    }
    if (!section.header) return section;
    section.insertAfter = *section.header;
    for (qsizetype i = *section.header + 1; i < lines_.size(); ++i) {
      const QString text = Text(i);
      const QString trimmed = text.trimmed();
      if (trimmed.startsWith(QLatin1Char('['))) break;
      if (trimmed.startsWith(QLatin1Char(';')) || trimmed.startsWith(QLatin1Char('#'))) continue;
      const qsizetype eq = text.indexOf(QLatin1Char('='));
      if (eq < 0) continue;
      const QString key = text.left(eq).trimmed();
      section.entries.append({key, i});
      section.linesOf[Folded(key)] << i;
      section.insertAfter = i;
    }
    return section;
  }

  QString ValueAt(qsizetype line) const {
    const QString text = Text(line);
    return text.mid(text.indexOf(QLatin1Char('=')) + 1).trimmed();
  }

  QByteArray Line(const QString& name, const QString& value) const {
    return (name + QLatin1Char('=') + value).toUtf8() + eol_;
  }

  // The file with lines replaced or dropped, and new entries after the given lines; sections
  // that were missing come at the end, in the order given.
  QByteArray Join(const QHash<qsizetype, QByteArray>& replaced, const QSet<qsizetype>& removed,
                  const QHash<qsizetype, QList<QByteArray>>& insertedAfter,
                  const QList<std::pair<QString, QList<QByteArray>>>& newSections) const {
    QList<QByteArray> out;
    const auto insert = [&](const QList<QByteArray>& lines) {
      if (lines.isEmpty()) return;
      if (!out.isEmpty() && !out.last().endsWith('\n')) out.last() += eol_;
      out << lines;
    };
    for (qsizetype i = 0; i < lines_.size(); ++i) {
      if (!removed.contains(i)) out << replaced.value(i, lines_[i]);
      insert(insertedAfter.value(i));
    }
    for (const auto& [name, lines] : newSections) {
      if (lines.isEmpty()) continue;
      if (!out.isEmpty() && !out.last().endsWith('\n')) out.last() += eol_;
      if (!out.isEmpty() && !out.last().trimmed().isEmpty()) out << eol_;
      out << (QLatin1Char('[') + name + QLatin1Char(']')).toUtf8() + eol_;
      out << lines;
    }
    return out.join();
  }

 private:
  QString Text(qsizetype i) const {
    QByteArray line = lines_[i];
    while (line.endsWith('\n') || line.endsWith('\r')) line.chop(1);
    return QString::fromUtf8(line);
  }

  QList<QByteArray> lines_;
  QByteArray eol_ = "\r\n";
};

// An #EXTINF line's attributes (key="value") and the title after the first comma outside them.
struct ExtInf {
  QHash<QString, QString> attributes;
  QString title;
};

ExtInf ParseExtInf(const QString& rest) {
  ExtInf info;
  bool quoted = false;
  qsizetype comma = -1;
  for (qsizetype i = 0; i < rest.size(); ++i) {
    if (rest[i] == QLatin1Char('"')) quoted = !quoted;
    if (rest[i] == QLatin1Char(',') && !quoted) {
      comma = i;
      break;
    }
  }
  const QString head = comma < 0 ? rest : rest.left(comma);
  if (comma >= 0) info.title = rest.mid(comma + 1).trimmed();
  static const QRegularExpression kAttribute(QStringLiteral("([A-Za-z0-9_-]+)=\"([^\"]*)\""));
  for (const QRegularExpressionMatch& match : kAttribute.globalMatch(head))
    info.attributes.insert(match.captured(1).toLower(), match.captured(2).trimmed());
  return info;
}

bool HasControlCharacter(const QString& text) {
  return std::any_of(text.begin(), text.end(),
                     [](QChar c) { return c.category() == QChar::Other_Control; });
}

// "NAME (mms:)": the entry and what the tool does not read, without the rest of its URL,
// which may hold a user name and password.
QString SkippedEntryText(const QString& name, const QString& url) {
  static const QRegularExpression kScheme(QStringLiteral("^([A-Za-z][A-Za-z0-9+.-]*):"));
  const QRegularExpressionMatch scheme = kScheme.match(url);
  return QStringLiteral("\"%1\" (%2)")
      .arg(name, scheme.hasMatch() && scheme.captured(1).size() > 1
                     ? scheme.captured(1).toLower() + QLatin1Char(':')
                     : QStringLiteral("a file path"));
}

}  // namespace

QString CleanPresetName(const QString& name) {
  QString cleaned;
  for (QChar c : name) {
    if (c == QLatin1Char('=')) {
      c = QLatin1Char('-');
    } else if (c == QLatin1Char('[')) {
      c = QLatin1Char('(');
    } else if (c == QLatin1Char(']')) {
      c = QLatin1Char(')');
    } else if (c == QLatin1Char('"')) {
      c = QLatin1Char('\'');
    } else if (c.category() == QChar::Other_Control || c.isSpace()) {
      c = QLatin1Char(' ');
    }
    if (c == QLatin1Char(' ') && (cleaned.isEmpty() || cleaned.endsWith(QLatin1Char(' '))))
      continue;
    cleaned += c;
  }
  cleaned = cleaned.trimmed();
  while (cleaned.startsWith(QLatin1Char(';')) || cleaned.startsWith(QLatin1Char('#')))
    cleaned = cleaned.mid(1).trimmed();
  for (qsizetype i = 0; i + 1 < cleaned.size(); ++i) {
    const bool wordStart = i == 0 || cleaned[i - 1] == QLatin1Char(' ');
    if (wordStart && cleaned[i] == QLatin1Char('-') && cleaned[i + 1].isLetter())
      cleaned[i] = QLatin1Char('_');
  }
  return cleaned;
}

QString ImportSourceMark(const QString& source) {
  // 64 bits tell a user's few sources apart.
  constexpr int kMarkBytes = 8;
  return QString::fromLatin1(
      QCryptographicHash::hash(source.toUtf8(), QCryptographicHash::Sha256).left(kMarkBytes).toHex());
}

QString DecodeImportText(const QByteArray& bytes) {
  QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
  QString text = utf8.decode(bytes);
  if (utf8.hasError()) text = QString::fromLatin1(bytes);
  if (text.startsWith(QChar(0xFEFF))) text.remove(0, 1);
  return text;
}

QList<ImportedChannel> ChannelsFromDvbFile(const QString& text, QStringList* skipped) {
  QList<ImportedChannel> channels;
  const QList<DvbChannelEntry> entries = ParseDvbChannelsFile(text);
  for (qsizetype i = 0; i < entries.size(); ++i) {
    const DvbChannelEntry& entry = entries[i];
    if (entry.name.isEmpty()) continue;
    if (entry.name.startsWith(QLatin1Char('-'))) {
      if (skipped) *skipped << QLatin1Char('"') + CleanPresetName(entry.name) + QLatin1Char('"');
      continue;
    }
    QString preset = CleanPresetName(entry.name);
    if (preset.isEmpty()) preset = QStringLiteral("Channel %1").arg(channels.size() + 1);
    // The same service on another frequency is told apart by its frequency.
    const QString frequency = entry.Value(QStringLiteral("FREQUENCY"));
    const QString channel = IsFirstOfItsName(entries, i) || frequency.isEmpty()
                                ? entry.name
                                : entry.name + QLatin1Char('@') + frequency;
    channels.append({preset, kDvbPrefix + channel, {}});
  }
  MakeUnique(channels);
  return channels;
}

QList<ImportedChannel> ChannelsFromM3u(const QString& text, QStringList* skipped) {
  QList<ImportedChannel> channels;
  std::optional<ExtInf> pending;
  int entry = 0;
  static const QRegularExpression kLineEnd(QStringLiteral("\r\n|\r|\n"));
  for (const QString& line : text.split(kLineEnd)) {
    const QString trimmed = line.trimmed();
    if (trimmed.startsWith(QLatin1String("#EXTINF:"), Qt::CaseInsensitive)) {
      pending = ParseExtInf(trimmed.mid(8));
      continue;
    }
    if (trimmed.isEmpty() || trimmed.startsWith(QLatin1Char('#'))) continue;
    ++entry;
    const ExtInf info = pending.value_or(ExtInf{});
    pending.reset();
    QString name = CleanPresetName(info.attributes.value(QStringLiteral("tvg-name")));
    if (name.isEmpty()) name = CleanPresetName(info.title);
    if (name.isEmpty()) name = QStringLiteral("Channel %1").arg(entry);
    // A NUL or other control character would be written raw into the INI file.
    if (!IsStreamUrl(trimmed) || HasControlCharacter(trimmed)) {
      if (skipped) *skipped << SkippedEntryText(name, trimmed);
      continue;
    }
    QString tvgId = info.attributes.value(QStringLiteral("tvg-id"));
    if (HasControlCharacter(tvgId)) tvgId.clear();
    channels.append({name, trimmed, tvgId});
  }
  MakeUnique(channels);
  return channels;
}

MergeResult MergeImport(const QByteArray& iniContent, ImportKind kind,
                        const QList<ImportedChannel>& channels, bool replace,
                        const QString& source) {
  const IniLines ini(iniContent);
  const QString kindText = KindText(kind);
  const IniLines::Section presets = ini.Scan(kPresetsSection);
  const IniLines::Section imported = ini.Scan(kImportedSection);
  const IniLines::Section ids = ini.Scan(kTvgIdsSection);

  // Folded name -> where it came from; of a name listed twice the first counts, as everywhere.
  QHash<QString, Origin> origins;
  for (const auto& [name, lines] : imported.linesOf.asKeyValueRange())
    origins.insert(name, OriginOf(ini.ValueAt(lines.first())));
  // Presets of this source, and those of its kind from before sources were told apart.
  const auto ours = [&](const QString& folded, bool orUnmarked) {
    const auto origin = origins.constFind(folded);
    return origin != origins.cend() && origin->kind == kindText &&
           (origin->source == source || (orUnmarked && origin->source.isEmpty()));
  };
  QSet<QString> taken;  // folded names in [PRESETS] that are not ours to change
  for (const auto& [name, line] : presets.entries) {
    if (!ours(Folded(name), true)) taken.insert(Folded(name));
  }
  const QString originText = source.isEmpty() ? kindText : kindText + QLatin1Char(' ') + source;

  MergeResult result;
  QHash<qsizetype, QByteArray> replaced;
  QSet<qsizetype> removed;
  QList<QByteArray> newPresets, newImported, newIds;
  // Sets NAME=value in a section: in place when it is there, else as a new entry.
  const auto set = [&](const IniLines::Section& section, QList<QByteArray>& added,
                       const QString& name, const QString& value) {
    const std::optional<qsizetype> line = section.First(Folded(name));
    if (!line) {
      added << ini.Line(name, value);
      return 1;
    }
    if (ini.ValueAt(*line) == value) return 0;
    replaced.insert(*line, ini.Line(name, value));
    return -1;
  };

  QSet<QString> kept;
  for (ImportedChannel channel : channels) {
    // A user's own preset of that name, or another source's, stays; the import takes the next
    // free number.
    channel.name = FreeName(channel.name, taken);
    taken.insert(Folded(channel.name));
    kept.insert(Folded(channel.name));

    const int change = set(presets, newPresets, channel.name, channel.value);
    if (change > 0) ++result.added;
    if (change < 0) ++result.updated;
    set(imported, newImported, channel.name, originText);
    if (!channel.tvgId.isEmpty()) {
      set(ids, newIds, channel.name, channel.tvgId);
    } else if (kind == ImportKind::kM3u) {
      for (qsizetype line : ids.linesOf.value(Folded(channel.name))) removed.insert(line);
    }
  }

  if (replace) {
    // Only this source's own: presets without a mark may be another source's.
    for (auto it = origins.cbegin(); it != origins.cend(); ++it) {
      if (!ours(it.key(), false) || kept.contains(it.key())) continue;
      // Every line of the name goes, so that a name written twice is gone at once.
      for (qsizetype line : presets.linesOf.value(it.key())) {
        removed.insert(line);
        ++result.removed;
      }
      for (qsizetype line : imported.linesOf.value(it.key())) removed.insert(line);
      for (qsizetype line : ids.linesOf.value(it.key())) removed.insert(line);
    }
  }

  QHash<qsizetype, QList<QByteArray>> insertedAfter;
  QList<std::pair<QString, QList<QByteArray>>> newSections;
  const auto place = [&](const IniLines::Section& section, const QString& name,
                         const QList<QByteArray>& lines) {
    if (section.header) {
      insertedAfter[section.insertAfter] << lines;
    } else {
      newSections.append({name, lines});
    }
  };
  place(presets, kPresetsSection, newPresets);
  place(imported, kImportedSection, newImported);
  place(ids, kTvgIdsSection, newIds);
  result.presets = static_cast<int>(presets.entries.size()) + result.added - result.removed;
  result.content = ini.Join(replaced, removed, insertedAfter, newSections);
  return result;
}

}  // namespace orvexrec
