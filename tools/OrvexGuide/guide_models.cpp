/*
 * Qt models that show the window's GuideState: lists of programmes, now and next for each channel,
 * the channels of the day grid, and the favourites. Each keeps a reference to the state, which
 * must therefore outlive it. The first two also store refs, which are positions in the schedule,
 * so they need a Reset after the schedule changes and before their rows are read again. Refresh is
 * for changed marks on unchanged rows. Nothing here writes to the state; a checked favourite
 * leaves through a callback.
 */
#include "guide_models.h"

#include <QDateTime>

#include "guide_state.h"
#include "programme_text.h"

namespace orvex::guide {

namespace {

// What marks a programme that a task records, in the lists and in the grid.
const QString kRecordedMark = QStringLiteral("\u25CF");

// A section outside the list gives an empty string, since QStringList::value checks the range.
QVariant Header(const QStringList& names, int section, Qt::Orientation orientation, int role) {
  if (orientation != Qt::Horizontal || role != Qt::DisplayRole) return {};
  return names.value(section);
}

}  // namespace

ProgrammeListModel::ProgrammeListModel(const GuideState& state, QObject* parent)
    : QAbstractTableModel(parent), state_(state) {}

// The refs must belong to the current schedule, because data() looks them up without checking
// them.
void ProgrammeListModel::Reset(QList<ProgrammeRef> programmes) {
  beginResetModel();
  programmes_ = std::move(programmes);
  endResetModel();
}

// An empty list has no valid corner indexes to announce. Unlike a reset, dataChanged lets the
// views keep their selection and scroll position.
void ProgrammeListModel::Refresh() {
  if (!programmes_.isEmpty()) emit dataChanged(index(0, 0), index(rowCount() - 1, kColumnCount - 1));
}

std::optional<ProgrammeRef> ProgrammeListModel::RefAt(int row) const {
  if (row < 0 || row >= programmes_.size()) return std::nullopt;
  return programmes_[row];
}

// Goes through the rows in the order they were given, so the list need not be sorted by time. A
// programme that ends exactly at `now` counts as ended.
int ProgrammeListModel::FirstRowNotEndedBy(qint64 now) const {
  for (int row = 0; row < programmes_.size(); ++row) {
    if (EndOf(state_.schedule.programme(programmes_[row])) > now) return row;
  }
  return -1;
}

// Qt asks this for every index as a parent; a flat table must answer 0 for a valid one, or its
// cells would seem to have children.
int ProgrammeListModel::rowCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : int(programmes_.size());
}

int ProgrammeListModel::columnCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : kColumnCount;
}

QVariant ProgrammeListModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid() || index.row() >= programmes_.size()) return {};
  const ProgrammeRef ref = programmes_[index.row()];
  const GuideProgramme& programme = state_.schedule.programme(ref);
  if (role == Qt::ToolTipRole && index.column() == kRecorded && state_.IsScheduled(ref)) {
    return tr("A task records it");
  }
  if (role != Qt::DisplayRole) return {};
  switch (index.column()) {
    case kChannel:
      return state_.schedule.channelOf(ref).shownName;
    case kDay:
      // The local date of the start, so a programme that runs over midnight shows the day it
      // begins.
      return DayText(QDateTime::fromSecsSinceEpoch(programme.start).toLocalTime().date());
    case kTime:
      // The same test as in EndOf: a stop that is missing or not after the start is left out, and
      // the end that EndOf assumes is not shown as if the guide had given it.
      return programme.stop && *programme.stop > programme.start
                 ? ClockText(programme.start) + QLatin1Char('-') + ClockText(*programme.stop)
                 : ClockText(programme.start);
    case kTitle:
      return programme.title.trimmed();
    case kRecorded:
      return state_.IsScheduled(ref) ? kRecordedMark : QString();
  }
  return {};
}

QVariant ProgrammeListModel::headerData(int section, Qt::Orientation orientation,
                                        int role) const {
  return Header({tr("Channel"), tr("Day"), tr("Time"), tr("Title"), tr("Task")}, section,
                orientation, role);
}

NowNextModel::NowNextModel(const GuideState& state, QObject* parent)
    : QAbstractTableModel(parent), state_(state) {}

// NowAndNext returns one row for each channel in the schedule's order, which lets data() use the
// row number as the channel's index. The rows stay as of `now` until the next Reset.
void NowNextModel::Reset(qint64 now) {
  beginResetModel();
  rows_ = NowAndNext(state_.schedule, now);
  endResetModel();
}

void NowNextModel::Refresh() {
  if (!rows_.isEmpty()) emit dataChanged(index(0, 0), index(rowCount() - 1, kColumnCount - 1));
}

// The channel column and an empty slot both give nothing, so data() deals with the channel column
// before it asks here.
std::optional<ProgrammeRef> NowNextModel::RefAt(const QModelIndex& index) const {
  if (!index.isValid() || index.row() >= rows_.size()) return std::nullopt;
  if (index.column() == kNow) return rows_[index.row()].now;
  if (index.column() == kNext) return rows_[index.row()].next;
  return std::nullopt;
}

int NowNextModel::rowCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : int(rows_.size());
}

int NowNextModel::columnCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : kColumnCount;
}

QVariant NowNextModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid() || index.row() >= rows_.size() || role != Qt::DisplayRole) return {};
  if (index.column() == kChannel) return state_.schedule.channels()[index.row()].shownName;
  const std::optional<ProgrammeRef> ref = RefAt(index);
  if (!ref) return QString();
  const QString text = SlotText(state_.schedule.programme(*ref));
  return state_.IsScheduled(*ref) ? kRecordedMark + QLatin1Char(' ') + text : text;
}

QVariant NowNextModel::headerData(int section, Qt::Orientation orientation, int role) const {
  return Header({tr("Channel"), tr("Now"), tr("Next")}, section, orientation, role);
}

DayGridModel::DayGridModel(const GuideState& state, QObject* parent)
    : QAbstractListModel(parent), state_(state) {}

// Day and span are set before endResetModel, whose signal makes the grid drop its texts and
// repaint from them. Until the first call the span is empty, from 0 to 0.
void DayGridModel::Reset(const QDate& day) {
  beginResetModel();
  day_ = day;
  span_ = LocalDaySpan(day);
  endResetModel();
}

// The row number is the channel's index in the schedule, so the refs can be built from it
// directly. A row out of range gives an empty list, which GuideGrid::ProgrammeAt relies on for
// points below the last channel.
QList<ProgrammeRef> DayGridModel::ProgrammesBetween(int row, qint64 from, qint64 to) const {
  QList<ProgrammeRef> refs;
  if (row < 0 || row >= state_.schedule.channels().size()) return refs;
  const auto [first, last] =
      OverlappingRange(state_.schedule.channels()[row].programmes, from, to);
  refs.reserve(last - first);
  for (qsizetype i = first; i < last; ++i) refs.append({row, int(i)});
  return refs;
}

int DayGridModel::rowCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : int(state_.schedule.channels().size());
}

QVariant DayGridModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid() || index.row() >= rowCount() || role != Qt::DisplayRole) return {};
  return state_.schedule.channels()[index.row()].shownName;
}

FavouritesModel::FavouritesModel(const GuideState& state, MarkEveryTime markEveryTime,
                                 QObject* parent)
    : QAbstractTableModel(parent), state_(state), markEveryTime_(std::move(markEveryTime)) {}

// The model holds no copy of the favourites, so it only has to make the views read the state
// again.
void FavouritesModel::Reset() {
  beginResetModel();
  endResetModel();
}

// Any row outside the list, such as the -1 of an invalid index, gives an empty string.
QString FavouritesModel::PatternAt(int row) const {
  return row >= 0 && row < state_.favourites.size() ? state_.favourites[row].pattern : QString();
}

// Without this flag Qt's delegate ignores clicks on the check box, and setData would not be
// called.
Qt::ItemFlags FavouritesModel::flags(const QModelIndex& index) const {
  Qt::ItemFlags flags = QAbstractTableModel::flags(index);
  if (index.column() == kEveryTime) flags |= Qt::ItemIsUserCheckable;
  return flags;
}

// Only hands the wish to the callback. It neither stores the mark nor emits dataChanged, so the
// box follows once the state holds the new value and the view reads the row again.
bool FavouritesModel::setData(const QModelIndex& index, const QVariant& value, int role) {
  if (!index.isValid() || index.column() != kEveryTime || role != Qt::CheckStateRole ||
      index.row() >= state_.favourites.size()) {
    return false;
  }
  markEveryTime_(index.row(), value.toInt() == Qt::Checked);
  return true;
}

int FavouritesModel::rowCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : int(state_.favourites.size());
}

int FavouritesModel::columnCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : kColumnCount;
}

QVariant FavouritesModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid() || index.row() >= state_.favourites.size()) return {};
  if (role == Qt::TextAlignmentRole && index.column() == kComing) {
    return int(Qt::AlignRight | Qt::AlignVCenter);
  }
  const cffav::Favourite& favourite = state_.favourites[index.row()];
  // This column shows a check box and no text, so it is answered before the display role is looked
  // at.
  if (index.column() == kEveryTime) {
    if (role == Qt::CheckStateRole) return favourite.everyTime ? Qt::Checked : Qt::Unchecked;
    return {};
  }
  if (role != Qt::DisplayRole) return {};
  if (index.column() == kPattern) return favourite.pattern;
  // value() falls back to a default when no count is held for the row.
  return QString::number(state_.comingCounts.value(index.row()));
}

QVariant FavouritesModel::headerData(int section, Qt::Orientation orientation, int role) const {
  return Header({tr("Favourite"), tr("Coming"), tr("Record every time")}, section, orientation,
                role);
}

}  // namespace orvex::guide
