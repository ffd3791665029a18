#pragma once

#include <QString>

#include "rules/guide/fav_rows.h"
#include "rules/scheduling/guide_copy.h"

namespace orvex {

// A row of the favourites list as the main window's recording fields take it: the row's fields,
// date yyyy-mm-dd, time HH:MM, the number at the start of the duration.
GuideCopy GuideCopyOfRow(const std::array<QString, kFavColumnCount>& row, int channelIndex);

// The index of the first of the first `count` channel names that equals the name, ignoring
// case, or -1.
int FindChannelIgnoringCase(const ChannelCatalogue& catalogue, int count, const QString& name);

}  // namespace orvex
