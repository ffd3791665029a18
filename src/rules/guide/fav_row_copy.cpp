/*
 * Splits the texts of a favourites row into the separate fields of a guide copy, and finds a
 * channel name's index in the catalogue.
 */
#include "rules/guide/fav_row_copy.h"

#include <algorithm>

#include "core/numbers.h"

namespace orvex {

GuideCopy GuideCopyOfRow(const std::array<QString, kFavColumnCount>& row, int channelIndex) {
  GuideCopy copy;
  copy.channelIndex = channelIndex;
  copy.fileName = row[kColProgram].trimmed();
  const QString date = row[kColDate];
  // Starting at 2 skips the century: "2024-03-09" gives "24", "03" and "09".
  copy.year = date.mid(2, 2);
  copy.month = date.mid(5, 2);
  copy.day = date.mid(8, 2);
  const QString time = row[kColTime];
  copy.hour = time.left(2);
  copy.minute = time.mid(3, 2);
  copy.durationMinutes = IntegerValue(row[kColDuration]);
  return copy;
}

int FindChannelIgnoringCase(const ChannelCatalogue& catalogue, int count, const QString& name) {
  // Keeps the search within the catalogue's slots whatever count says; a negative count searches
  // nothing and gives -1.
  const int valid = std::clamp(count, 0, ChannelCatalogue::kSlots);
  for (int index = 0; index < valid; ++index) {
    if (catalogue.ChannelNames[index].compare(name, Qt::CaseInsensitive) == 0) return index;
  }
  return -1;
}

}  // namespace orvex
