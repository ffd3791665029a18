/*
 * Parses the text of a channels file into a list of sections and finds the one a preset means. The
 * list keeps file order because names may repeat, and look-ups give an index into it instead of a
 * copy. PlanDvb uses that index again to ask whether the name alone leads dvbv5-zap to the same
 * section.
 */
#include "sources/dvb_channels_file.h"

#include <QStringList>

namespace orvexrec {
namespace {

QString LeftTrimmed(const QString& text) {
  qsizetype start = 0;
  while (start < text.size() && (text[start] == QLatin1Char(' ') || text[start] == QLatin1Char('\t')))
    ++start;
  return text.mid(start);
}

}  // namespace

QString DvbChannelEntry::Value(const QString& key) const {
  // The first pair wins when a section repeats a key. An empty result means a missing key or an
  // empty value.
  for (const auto& [name, value] : values) {
    if (name.compare(key, Qt::CaseInsensitive) == 0) return value;
  }
  return {};
}

QList<DvbChannelEntry> ParseDvbChannelsFile(const QString& text) {
  QList<DvbChannelEntry> channels;
  for (QString line : text.split(QLatin1Char('\n'))) {
    if (line.endsWith(QLatin1Char('\r'))) line.chop(1);
    line = LeftTrimmed(line);
    if (line.isEmpty() || line.startsWith(QLatin1Char('#'))) continue;
    if (line.startsWith(QLatin1Char('['))) {
      // As libdvbv5 reads it: the name ends at the first "]", whatever follows; a section
      // named "CHANNEL" has no name.
      QString name = LeftTrimmed(line.mid(1).section(QLatin1Char(']'), 0, 0));
      if (name.compare(QLatin1String("CHANNEL"), Qt::CaseInsensitive) == 0) name.clear();
      channels.append({name, {}});
      continue;
    }
    const qsizetype equals = line.indexOf(QLatin1Char('='));
    // Skips lines without "=" or starting with it. Only the first "=" splits, so "A = B=C" gives
    // "A" and "B=C".
    if (channels.isEmpty() || equals <= 0) continue;
    channels.last().values.append({line.left(equals).trimmed(), line.mid(equals + 1).trimmed()});
  }
  return channels;
}

std::optional<qsizetype> FindDvbChannel(const QList<DvbChannelEntry>& channels,
                                        const QString& preset) {
  // The whole preset is tried first, so a name that itself contains "@" is still found.
  for (qsizetype i = 0; i < channels.size(); ++i) {
    if (channels[i].name == preset) return i;
  }
  // Splitting at the last "@" turns "A@B@506000000" into "A@B" and "506000000". Frequencies are
  // compared as text.
  const qsizetype at = preset.lastIndexOf(QLatin1Char('@'));
  if (at <= 0) return std::nullopt;
  const QString name = preset.left(at);
  const QString frequency = preset.mid(at + 1).trimmed();
  for (qsizetype i = 0; i < channels.size(); ++i) {
    if (channels[i].name == name && channels[i].Value(QStringLiteral("FREQUENCY")) == frequency)
      return i;
  }
  return std::nullopt;
}

bool IsFirstOfItsName(const QList<DvbChannelEntry>& channels, qsizetype index) {
  for (qsizetype i = 0; i < index; ++i) {
    if (channels[i].name == channels[index].name) return false;
  }
  return true;
}

}  // namespace orvexrec
