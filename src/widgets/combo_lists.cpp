/*
 * Replaces the contents of combo boxes and sets their selection.
 */
#include "widgets/combo_lists.h"

#include <QComboBox>

namespace orvex {

void FillList(QComboBox& box, const QStringList& entries, int selected) {
  box.clear();
  box.addItems(entries);
  // Must follow addItems: filling an empty box selects its first entry, which -1 clears again.
  box.setCurrentIndex(selected);
}

void FillProfiles(QComboBox& box, const QStringList& profiles, int selected) {
  FillList(box, profiles, selected);
  box.setMaxVisibleItems(box.count());
}

}  // namespace orvex
