#pragma once

#include <QAbstractListModel>
#include <QAbstractTableModel>
#include <QDate>
#include <QList>
#include <functional>
#include <optional>

#include "guide_schedule.h"

namespace orvex::guide {

struct GuideState;

// Every model reads the one GuideState of the window; Reset() follows a change of it.

// A list of programmes: one channel's day or the results of a search.
class ProgrammeListModel final : public QAbstractTableModel {
  Q_OBJECT
 public:
  enum Column { kChannel, kDay, kTime, kTitle, kRecorded, kColumnCount };
  explicit ProgrammeListModel(const GuideState& state, QObject* parent = nullptr);

  void Reset(QList<ProgrammeRef> programmes);
  // The same rows anew, for marks that changed.
  void Refresh();
  std::optional<ProgrammeRef> RefAt(int row) const;
  // The row of the first programme that has not ended by `now`, or -1.
  int FirstRowNotEndedBy(qint64 now) const;

  int rowCount(const QModelIndex& parent = {}) const override;
  int columnCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

 private:
  const GuideState& state_;
  QList<ProgrammeRef> programmes_;
};

// Every channel with what runs now and what comes next.
class NowNextModel final : public QAbstractTableModel {
  Q_OBJECT
 public:
  enum Column { kChannel, kNow, kNext, kColumnCount };
  explicit NowNextModel(const GuideState& state, QObject* parent = nullptr);

  void Reset(qint64 now);
  void Refresh();
  // The programme of a "Now" or "Next" cell.
  std::optional<ProgrammeRef> RefAt(const QModelIndex& index) const;

  int rowCount(const QModelIndex& parent = {}) const override;
  int columnCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

 private:
  const GuideState& state_;
  QList<NowAndNextRow> rows_;
};

// The channels of the day grid, one row each; the grid paints their programmes of the day.
class DayGridModel final : public QAbstractListModel {
  Q_OBJECT
 public:
  explicit DayGridModel(const GuideState& state, QObject* parent = nullptr);

  void Reset(const QDate& day);
  const QDate& day() const { return day_; }
  // Seconds since the epoch of the day's midnight and of the next one.
  std::pair<qint64, qint64> span() const { return span_; }
  const GuideState& state() const { return state_; }
  // The channel's programmes that overlap [from, to), by start.
  QList<ProgrammeRef> ProgrammesBetween(int row, qint64 from, qint64 to) const;

  int rowCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role) const override;

 private:
  const GuideState& state_;
  QDate day_;
  std::pair<qint64, qint64> span_{0, 0};
};

// The favourites with the number of coming programmes each matches and their "Record every
// time" mark, which the user checks in place; the window writes it.
class FavouritesModel final : public QAbstractTableModel {
  Q_OBJECT
 public:
  enum Column { kPattern, kComing, kEveryTime, kColumnCount };
  using MarkEveryTime = std::function<void(int row, bool everyTime)>;
  FavouritesModel(const GuideState& state, MarkEveryTime markEveryTime,
                  QObject* parent = nullptr);

  void Reset();
  QString PatternAt(int row) const;

  Qt::ItemFlags flags(const QModelIndex& index) const override;
  bool setData(const QModelIndex& index, const QVariant& value, int role) override;

  int rowCount(const QModelIndex& parent = {}) const override;
  int columnCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

 private:
  const GuideState& state_;
  MarkEveryTime markEveryTime_;
};

}  // namespace orvex::guide
