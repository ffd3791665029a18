#pragma once

#include <QList>
#include <QString>
#include <utility>

namespace orvexrec {

// One channel of a DVBv5 channels file, as dvbv5-scan writes it: a section "[NAME]" with
// indented "KEY = VALUE" lines (SERVICE_ID, VIDEO_PID, FREQUENCY ...).
struct DvbChannelEntry {
  QString name;
  QList<std::pair<QString, QString>> values;

  // The value of a key (compared without case), or empty.
  QString Value(const QString& key) const;
};

// Every section of a channels file in file order, with the lines before the first one left out.
// The import and the recording's channel look-up both read the file through this.
QList<DvbChannelEntry> ParseDvbChannelsFile(const QString& text);

}  // namespace orvexrec
