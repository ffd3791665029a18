#pragma once

#include <QStringList>

class QComboBox;

namespace orvex {

// Replaces the box's entries and selects one (-1: none).
void FillList(QComboBox& box, const QStringList& entries, int selected = -1);
// A profile list: its drop-down is as tall as its entries, so every profile shows without
// scrolling.
void FillProfiles(QComboBox& box, const QStringList& profiles, int selected = -1);

}  // namespace orvex
