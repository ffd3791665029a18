#pragma once

#include <QList>
#include <QString>
#include <optional>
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

// Every section of a channels file in file order, with the lines before the first one left out,
// its name read as libdvbv5 reads it (up to the first "]"), so that dvbv5-zap finds it by that
// name. The import and the recording's channel look-up both read the file through this.
QList<DvbChannelEntry> ParseDvbChannelsFile(const QString& text);

// The channel a preset names: "NAME" is the first section of that name, "NAME@FREQUENCY" the
// one of that name on that frequency (the same service on two frequencies); nothing when the
// file holds neither.
std::optional<qsizetype> FindDvbChannel(const QList<DvbChannelEntry>& channels,
                                        const QString& preset);

// Whether no section before it has its name: dvbv5-zap, which goes by the first one, finds it.
bool IsFirstOfItsName(const QList<DvbChannelEntry>& channels, qsizetype index);

}  // namespace orvexrec
