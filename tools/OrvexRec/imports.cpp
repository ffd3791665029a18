#include "imports.h"

#include <QHash>
#include <QRegularExpression>
#include <QSet>
#include <QStringDecoder>
#include <optional>

#include "preset.h"

namespace orvexrec {
namespace {

QString KindText(ImportKind kind) {
  return kind == ImportKind::kDvb ? QStringLiteral("dvb") : QStringLiteral("m3u");
}

QString Folded(const QString& name) { return name.toCaseFolded(); }

// Names made unique within one import, the later ones numbered: "Sport", "Sport (2)".
void MakeUnique(QList<ImportedChannel>& channels) {
  QSet<QString> seen;
  for (ImportedChannel& channel : channels) {
    QString name = channel.name;
    for (int n = 2; seen.contains(Folded(name)); ++n)
      name = QStringLiteral("%1 (%2)").arg(channel.name).arg(n);
    seen.insert(Folded(name));
    channel.name = name;
  }
}

// The lines of a file, each with its line end, so that untouched ones go back as they came.
class IniLines {
 public:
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

  QByteArray Join() const { return lines_.join(); }

  // The header line of a section; [PRESETS] is found as the program finds it, exactly.
  std::optional<qsizetype> Header(const QString& section) const {
    for (qsizetype i = 0; i < lines_.size(); ++i) {
      const QString text = Text(i);
      if (section == kPresetsSection
              ? text == QLatin1String("[PRESETS]")
              : text.trimmed().compare(QLatin1Char('[') + section + QLatin1Char(']'),
                                       Qt::CaseInsensitive) == 0)
        return i;
    }
    return std::nullopt;
  }

  // The lines after a header up to the next section.
  qsizetype SectionEnd(qsizetype header) const {
    qsizetype i = header + 1;
    while (i < lines_.size() && !Text(i).trimmed().startsWith(QLatin1Char('['))) ++i;
    return i;
  }

  // name -> line index of the section's entries, for the first of each name.
  QList<std::pair<QString, qsizetype>> Entries(const QString& section) const {
    QList<std::pair<QString, qsizetype>> entries;
    const std::optional<qsizetype> header = Header(section);
    if (!header) return entries;
    for (qsizetype i = *header + 1; i < SectionEnd(*header); ++i) {
      const QString text = Text(i);
      const QString trimmed = text.trimmed();
      if (trimmed.startsWith(QLatin1Char(';')) || trimmed.startsWith(QLatin1Char('#'))) continue;
      const qsizetype eq = text.indexOf(QLatin1Char('='));
      if (eq >= 0) entries.append({text.left(eq).trimmed(), i});
    }
    return entries;
  }

  std::optional<qsizetype> Find(const QString& section, const QString& name) const {
    for (const auto& [key, line] : Entries(section)) {
      if (Folded(key) == Folded(name)) return line;
    }
    return std::nullopt;
  }

  QString ValueAt(qsizetype line) const {
    const QString text = Text(line);
    return text.mid(text.indexOf(QLatin1Char('=')) + 1).trimmed();
  }

  void Replace(qsizetype line, const QString& name, const QString& value) {
    lines_[line] = Line(name, value);
  }

  void Remove(qsizetype line) { lines_.removeAt(line); }

  // Adds an entry after the section's last entry, making the section at the end if needed.
  void Append(const QString& section, const QString& name, const QString& value) {
    std::optional<qsizetype> header = Header(section);
    if (!header) {
      if (!lines_.isEmpty() && !lines_.last().endsWith('\n')) lines_.last() += eol_;
      if (!lines_.isEmpty() && !Text(lines_.size() - 1).trimmed().isEmpty()) lines_ << eol_;
      lines_ << (QLatin1Char('[') + section + QLatin1Char(']')).toUtf8() + eol_;
      header = lines_.size() - 1;
    }
    qsizetype at = *header + 1;
    const qsizetype end = SectionEnd(*header);
    for (qsizetype i = *header + 1; i < end; ++i) {
      if (Text(i).contains(QLatin1Char('='))) at = i + 1;
    }
    if (at > 0 && !lines_[at - 1].endsWith('\n')) lines_[at - 1] += eol_;
    lines_.insert(at, Line(name, value));
  }

 private:
  QString Text(qsizetype i) const {
    QByteArray line = lines_[i];
    while (line.endsWith('\n') || line.endsWith('\r')) line.chop(1);
    return QString::fromUtf8(line);
  }
  QByteArray Line(const QString& name, const QString& value) const {
    return (name + QLatin1Char('=') + value).toUtf8() + eol_;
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
  return cleaned;
}

QString DecodeImportText(const QByteArray& bytes) {
  QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
  QString text = utf8.decode(bytes);
  if (utf8.hasError()) text = QString::fromLatin1(bytes);
  if (text.startsWith(QChar(0xFEFF))) text.remove(0, 1);
  return text;
}

QList<ImportedChannel> ChannelsFromDvbFile(const QString& text) {
  QList<ImportedChannel> channels;
  for (const QString& line : text.split(QLatin1Char('\n'))) {
    const QString trimmed = line.trimmed();
    if (!trimmed.startsWith(QLatin1Char('[')) || !trimmed.endsWith(QLatin1Char(']'))) continue;
    const QString name = trimmed.mid(1, trimmed.size() - 2).trimmed();
    if (name.isEmpty()) continue;
    QString preset = CleanPresetName(name);
    if (preset.isEmpty()) preset = QStringLiteral("Channel %1").arg(channels.size() + 1);
    channels.append({preset, kDvbPrefix + name, {}});
  }
  MakeUnique(channels);
  return channels;
}

QList<ImportedChannel> ChannelsFromM3u(const QString& text) {
  QList<ImportedChannel> channels;
  std::optional<ExtInf> pending;
  int entry = 0;
  for (const QString& line : text.split(QLatin1Char('\n'))) {
    const QString trimmed = line.trimmed();
    if (trimmed.startsWith(QLatin1String("#EXTINF:"), Qt::CaseInsensitive)) {
      pending = ParseExtInf(trimmed.mid(8));
      continue;
    }
    if (trimmed.isEmpty() || trimmed.startsWith(QLatin1Char('#'))) continue;
    ++entry;
    const ExtInf info = pending.value_or(ExtInf{});
    pending.reset();
    if (!IsStreamUrl(trimmed)) continue;
    QString name = CleanPresetName(info.attributes.value(QStringLiteral("tvg-name")));
    if (name.isEmpty()) name = CleanPresetName(info.title);
    if (name.isEmpty()) name = QStringLiteral("Channel %1").arg(entry);
    channels.append({name, trimmed, info.attributes.value(QStringLiteral("tvg-id"))});
  }
  MakeUnique(channels);
  return channels;
}

MergeResult MergeImport(const QByteArray& iniContent, ImportKind kind,
                        const QList<ImportedChannel>& channels, bool replace) {
  IniLines ini(iniContent);
  MergeResult result;
  const QString kindText = KindText(kind);

  QHash<QString, QString> importedKind;  // folded name -> "dvb" or "m3u"
  for (const auto& [name, line] : ini.Entries(kImportedSection))
    importedKind.insert(Folded(name), ini.ValueAt(line).toLower());

  QSet<QString> taken;  // folded names in [PRESETS] that are not ours to change
  for (const auto& [name, line] : ini.Entries(kPresetsSection)) {
    if (!importedKind.contains(Folded(name))) taken.insert(Folded(name));
  }

  QSet<QString> kept;
  for (ImportedChannel channel : channels) {
    // A user's own preset of that name stays; the import takes the next free number.
    const QString base = channel.name;
    for (int n = 2; taken.contains(Folded(channel.name)); ++n)
      channel.name = QStringLiteral("%1 (%2)").arg(base).arg(n);
    taken.insert(Folded(channel.name));
    kept.insert(Folded(channel.name));

    if (const std::optional<qsizetype> line = ini.Find(kPresetsSection, channel.name)) {
      if (ini.ValueAt(*line) != channel.value) {
        ini.Replace(*line, channel.name, channel.value);
        ++result.updated;
      }
    } else {
      ini.Append(kPresetsSection, channel.name, channel.value);
      ++result.added;
    }
    if (const std::optional<qsizetype> line = ini.Find(kImportedSection, channel.name)) {
      if (ini.ValueAt(*line) != kindText) ini.Replace(*line, channel.name, kindText);
    } else {
      ini.Append(kImportedSection, channel.name, kindText);
    }
    const std::optional<qsizetype> idLine = ini.Find(kTvgIdsSection, channel.name);
    if (channel.tvgId.isEmpty()) {
      if (idLine && kind == ImportKind::kM3u) ini.Remove(*idLine);
    } else if (idLine) {
      if (ini.ValueAt(*idLine) != channel.tvgId) ini.Replace(*idLine, channel.name, channel.tvgId);
    } else {
      ini.Append(kTvgIdsSection, channel.name, channel.tvgId);
    }
  }

  if (replace) {
    for (auto it = importedKind.cbegin(); it != importedKind.cend(); ++it) {
      if (it.value() != kindText || kept.contains(it.key())) continue;
      for (const QString& section : {kPresetsSection, kImportedSection, kTvgIdsSection}) {
        if (const std::optional<qsizetype> line = ini.Find(section, it.key())) {
          ini.Remove(*line);
          if (section == kPresetsSection) ++result.removed;
        }
      }
    }
  }
  result.presets = static_cast<int>(ini.Entries(kPresetsSection).size());
  result.content = ini.Join();
  return result;
}

}  // namespace orvexrec
