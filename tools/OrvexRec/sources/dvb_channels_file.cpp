#include "sources/dvb_channels_file.h"

#include <QStringList>

namespace orvexrec {

QString DvbChannelEntry::Value(const QString& key) const {
  for (const auto& [name, value] : values) {
    if (name.compare(key, Qt::CaseInsensitive) == 0) return value;
  }
  return {};
}

QList<DvbChannelEntry> ParseDvbChannelsFile(const QString& text) {
  QList<DvbChannelEntry> channels;
  for (const QString& rawLine : text.split(QLatin1Char('\n'))) {
    const QString line = rawLine.trimmed();
    if (line.startsWith(QLatin1Char('[')) && line.endsWith(QLatin1Char(']'))) {
      channels.append({line.mid(1, line.size() - 2).trimmed(), {}});
      continue;
    }
    const qsizetype equals = line.indexOf(QLatin1Char('='));
    if (channels.isEmpty() || equals <= 0 || line.startsWith(QLatin1Char('#'))) continue;
    channels.last().values.append({line.left(equals).trimmed(), line.mid(equals + 1).trimmed()});
  }
  return channels;
}

}  // namespace orvexrec
