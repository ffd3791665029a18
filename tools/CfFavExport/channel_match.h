#pragma once

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <QStringView>

#include "guide_programme.h"

namespace orvex::cffav {

// The recording tool's presets as the channel box lists them, and the M3U tvg-ids that name
// some of them.
struct PresetList {
  QStringList names;
  QHash<QString, QString> presetByTvgId;  // keys in lower case
};

// A channel name reduced to what tells channels apart: letters and digits only, no case, umlauts
// and ß spelt out (ä -> ae, ß -> ss), other accents dropped; with dropQuality also without a
// last word "HD" or "SD" ("Das Erste HD" -> "daserste"). Empty for a name of neither.
QString FoldChannelName(QStringView name, bool dropQuality);

// The preset of each guide channel that has one, by channel id: a tvg-id equal to the channel
// id first, then a display name equal to a preset name after folding, then the same without
// "HD"/"SD". Where several presets fit equally, the first in the list wins; several guide
// channels may share a preset.
QHash<QString, QString> MatchChannels(const QList<GuideChannel>& channels,
                                      const PresetList& presets);

}  // namespace orvex::cffav
