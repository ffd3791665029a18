#pragma once

#include <QAbstractScrollArea>
#include <QHash>
#include <QStaticText>
#include <optional>

#include "guide_schedule.h"

namespace orvex::guide {

class DayGridModel;

// The channels of one day by time: one widget that paints only the programmes in view, asking
// the model for each visible channel's programmes of the visible hours. Channel names stay at
// the left and the hours at the top while the rest scrolls.
class GuideGrid final : public QAbstractScrollArea {
  Q_OBJECT
 public:
  static constexpr int kChannelWidth = 150;
  static constexpr int kHeaderHeight = 24;
  static constexpr int kRowHeight = 40;
  static constexpr int kPixelsPerMinute = 4;

  explicit GuideGrid(DayGridModel& model, QWidget* parent = nullptr);

  // The moment the red line marks; drawn only on its day.
  void SetNow(qint64 now);
  // Scrolls so that the moment stands a little right of the channel names.
  void ScrollToTime(qint64 moment);
  void SetSelected(std::optional<ProgrammeRef> ref);
  std::optional<ProgrammeRef> Selected() const { return selected_; }
  // The programme under a point of the viewport, if any.
  std::optional<ProgrammeRef> ProgrammeAt(const QPoint& point) const;

 signals:
  void ProgrammeSelected(guide::ProgrammeRef ref);
  // A frame was painted.
  void Painted();

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

 private:
  void UpdateScrollBars();
  // The moment at a viewport x right of the channel names, and back.
  qint64 TimeAtX(int x) const;
  int XOfTime(qint64 moment) const;
  void Choose(std::optional<ProgrammeRef> ref);
  void EnsureVisible(ProgrammeRef ref);
  // The title and start of a cell laid out for its width. Shaping text is most of what a frame
  // costs, and a cell in full view keeps its width while the grid scrolls.
  struct CellText {
    int width = -1;
    QStaticText title;
    QStaticText start;
  };
  const CellText& TextOf(ProgrammeRef ref, int width, const QString& startText);

  DayGridModel& model_;
  qint64 now_ = 0;
  std::optional<ProgrammeRef> selected_;
  QHash<quint64, CellText> texts_;
};

}  // namespace orvex::guide
