/*
 * Finds the recording tool's preset for each guide channel. FoldChannelName reduces names on both
 * sides to the same kind of key; MatchChannels puts the presets into two tables of such keys, with
 * and without the quality word, and tries the strictest match first.
 */
#include "channel_match.h"

namespace orvex::cffav {

namespace {

QString SpellOutGermanLetters(const QString& text) {
  QString out;
  out.reserve(text.size() + 4);
  for (const QChar c : text) {
    switch (c.unicode()) {
      case 0x00E4:  // ä
        out += QStringLiteral("ae");
        break;
      case 0x00F6:  // ö
        out += QStringLiteral("oe");
        break;
      case 0x00FC:  // ü
        out += QStringLiteral("ue");
        break;
      case 0x00DF:  // ß
      case 0x1E9E:  // ẞ
        out += QStringLiteral("ss");
        break;
      default:
        out += c;
    }
  }
  return out;
}

}  // namespace

QString FoldChannelName(QStringView name, bool dropQuality) {
  // Composed first, so that an "a" with a combining diaeresis spells out as "ae" too.
  const QString lower =
      SpellOutGermanLetters(name.toString().normalized(QString::NormalizationForm_C).toLower());
  // Splits é into e and a mark, which the loop drops. The umlauts must be spelt out before this,
  // or ä would end as "a" instead of "ae".
  const QString decomposed = lower.normalized(QString::NormalizationForm_KD);
  // Words are kept apart only to recognise the last one: "Das Erste HD" gives das, erste, hd. In
  // "ErsteHD" there is no separate word to drop.
  QStringList words{QString()};
  for (const QChar c : decomposed) {
    if (c.isMark()) continue;
    if (c.isLetterOrNumber()) {
      words.last() += c;
    } else if (!words.last().isEmpty()) {
      words.append(QString());
    }
  }
  if (words.last().isEmpty()) words.removeLast();
  // A name that is only "HD" keeps it, so dropping the quality leaves no empty key.
  if (dropQuality && words.size() > 1 && (words.last() == u"hd" || words.last() == u"sd")) {
    words.removeLast();
  }
  return words.join(QString());
}

QHash<QString, QString> MatchChannels(const QList<GuideChannel>& channels,
                                      const PresetList& presets) {
  QHash<QString, QString> byName, byNameWithoutQuality;
  for (const QString& preset : presets.names) {
    const QString exact = FoldChannelName(preset, false);
    if (exact.isEmpty()) continue;
    if (!byName.contains(exact)) byName.insert(exact, preset);
    const QString loose = FoldChannelName(preset, true);
    if (!byNameWithoutQuality.contains(loose)) byNameWithoutQuality.insert(loose, preset);
  }

  const auto find = [](const QHash<QString, QString>& table, const QStringList& names,
                       bool dropQuality) -> QString {
    for (const QString& name : names) {
      const QString folded = FoldChannelName(name, dropQuality);
      if (!folded.isEmpty()) {
        if (const auto it = table.constFind(folded); it != table.cend()) return *it;
      }
    }
    return {};
  };

  QHash<QString, QString> result;
  for (const GuideChannel& channel : channels) {
    QString preset = presets.presetByTvgId.value(channel.id.toLower());
    // The exact table goes first for all names. With presets "News" and "News HD" in that order,
    // the loose table alone would give a channel "News HD" the preset "News".
    if (preset.isEmpty()) preset = find(byName, channel.names, false);
    if (preset.isEmpty()) preset = find(byNameWithoutQuality, channel.names, true);
    // A channel without a preset gets no entry rather than an empty one.
    if (!preset.isEmpty()) result.insert(channel.id, preset);
  }
  return result;
}

}  // namespace orvex::cffav
