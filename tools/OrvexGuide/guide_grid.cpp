/*
 * Paints one day of programmes as a grid of channels against time and turns clicks and arrow keys
 * into a selected programme. XOfTime and TimeAtX convert between seconds and pixels, both counted
 * from the start of the model's span and shifted by the horizontal scroll bar. A paint asks the
 * model for the programmes of each visible row and takes their laid-out text from TextOf, whose
 * cache lives until the model is reset or the cache grows too large. Mouse and keys meet in
 * Choose, which selects, scrolls and signals; SetSelected alone emits nothing.
 */
#include "guide_grid.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <algorithm>

#include "guide_models.h"
#include "guide_state.h"
#include "programme_text.h"

namespace orvex::guide {

namespace {

// A whole division: 60 / 4 makes one pixel 15 seconds. A kPixelsPerMinute that does not divide 60
// would be cut off here, and the time scale would no longer match kDayWidth.
constexpr int kSecondsPerPixel = 60 / GuideGrid::kPixelsPerMinute;
constexpr int kDayWidth = 24 * 60 * GuideGrid::kPixelsPerMinute;
// How far left of a moment scrolled to the view begins.
constexpr qint64 kLeadSeconds = 30 * 60;
constexpr int kTextMargin = 4;

}  // namespace

GuideGrid::GuideGrid(DayGridModel& model, QWidget* parent)
    : QAbstractScrollArea(parent), model_(model) {
  setFocusPolicy(Qt::StrongFocus);
  horizontalScrollBar()->setSingleStep(15 * kPixelsPerMinute);
  verticalScrollBar()->setSingleStep(kRowHeight);
  // Painting only what is in view is cheap, and a background that Qt does not clear first
  // avoids a flash of grey on every scroll.
  viewport()->setAttribute(Qt::WA_OpaquePaintEvent);
  // The cache is keyed by channel and index, and a reset may put another programme under an old
  // key. TextOf compares only the width, so it would go on showing the old title if the texts
  // stayed.
  connect(&model_, &QAbstractItemModel::modelReset, this, [this] {
    texts_.clear();
    if (selected_ && !model_.state().schedule.Contains(*selected_)) selected_.reset();
    UpdateScrollBars();
    viewport()->update();
  });
  UpdateScrollBars();
}

// The moment decides which cells count as running as well as where the red line stands, so the
// whole viewport is painted again.
void GuideGrid::SetNow(qint64 now) {
  now_ = now;
  viewport()->update();
}

// The lead of 1800 seconds puts the moment 1800 / 15 = 120 pixels right of the names. Close to
// midnight the view starts at the day's beginning instead, and the scroll bar itself limits the
// value at the other end.
void GuideGrid::ScrollToTime(qint64 moment) {
  const qint64 from = std::max(model_.span().first, moment - kLeadSeconds);
  horizontalScrollBar()->setValue(int((from - model_.span().first) / kSecondsPerPixel));
}

// Nothing clears the selection and leaves the view where it is. A given ref must exist in the
// schedule, because EnsureVisible looks its programme up without a check.
void GuideGrid::SetSelected(std::optional<ProgrammeRef> ref) {
  selected_ = ref;
  if (ref) EnsureVisible(*ref);
  viewport()->update();
}

// With the bar at 0, x = 150 is the start of the span and x = 390 is (390 - 150) * 15 = 3600
// seconds later.
qint64 GuideGrid::TimeAtX(int x) const {
  return model_.span().first +
         qint64(x - kChannelWidth + horizontalScrollBar()->value()) * kSecondsPerPixel;
}

// The offset is limited while it is still 64 bits wide, to one day's width before the start and
// two after it. A programme that reaches far beyond the day so gets an edge outside the view
// instead of an overflowing int.
int GuideGrid::XOfTime(qint64 moment) const {
  const qint64 offset = (moment - model_.span().first) / kSecondsPerPixel;
  return int(std::clamp<qint64>(offset, -kDayWidth, 2 * kDayWidth)) + kChannelWidth -
         horizontalScrollBar()->value();
}

// A window of one second finds what runs at that moment. A gap between programmes gives nothing,
// and so does a point below the last channel, since the model answers a row out of range with an
// empty list.
std::optional<ProgrammeRef> GuideGrid::ProgrammeAt(const QPoint& point) const {
  if (point.x() < kChannelWidth || point.y() < kHeaderHeight) return std::nullopt;
  const int row = (point.y() - kHeaderHeight + verticalScrollBar()->value()) / kRowHeight;
  const qint64 moment = TimeAtX(point.x());
  const QList<ProgrammeRef> hits = model_.ProgrammesBetween(row, moment, moment + 1);
  if (hits.isEmpty()) return std::nullopt;
  return hits.front();
}

// The ranges end where the last pixel of the content meets the edge of the view: ten rows are 400
// pixels, a viewport 224 high shows 200 of them below the hours, so the vertical bar runs from 0
// to 200. Both ranges depend on the viewport's size and the vertical one on the number of
// channels, hence the calls on resize and on model reset.
void GuideGrid::UpdateScrollBars() {
  const QSize view = viewport()->size();
  horizontalScrollBar()->setPageStep(std::max(1, view.width() - kChannelWidth));
  horizontalScrollBar()->setRange(0, std::max(0, kDayWidth - (view.width() - kChannelWidth)));
  verticalScrollBar()->setPageStep(std::max(1, view.height() - kHeaderHeight));
  verticalScrollBar()->setRange(
      0, std::max(0, model_.rowCount() * kRowHeight - (view.height() - kHeaderHeight)));
}

void GuideGrid::resizeEvent(QResizeEvent* event) {
  QAbstractScrollArea::resizeEvent(event);
  UpdateScrollBars();
}

// The layers go from back to front: cells and red line, the hours, the names, and last the day in
// the corner, which the fill behind the names has just covered. Moving a layer forward would paint
// it over the headings.
void GuideGrid::paintEvent(QPaintEvent*) {
  QPainter painter(viewport());
  const QRect view = viewport()->rect();
  const QPalette& colours = palette();
  painter.fillRect(view, colours.base());
  const GuideState& state = model_.state();
  const auto [dayStart, dayEnd] = model_.span();
  // The visible hours, kept within the day. One pixel's worth of seconds is added on the right so
  // that a programme beginning at the very edge is still asked for.
  const qint64 from = std::max(dayStart, TimeAtX(kChannelWidth));
  const qint64 to = std::min(dayEnd, TimeAtX(view.width()) + kSecondsPerPixel);
  const int scrollY = verticalScrollBar()->value();
  const int firstRow = scrollY / kRowHeight;
  // Rows that show only in part count at both ends. Without channels this is -1, below firstRow,
  // and the loops over the rows do not run.
  const int lastRow =
      std::min(model_.rowCount() - 1, (scrollY + view.height() - kHeaderHeight) / kRowHeight);
  const QFontMetrics metrics = painter.fontMetrics();
  const DayClock clock(model_.day());

  // The programmes, clipped to the area right of the names and below the hours.
  painter.save();
  painter.setClipRect(QRect(kChannelWidth, kHeaderHeight, view.width() - kChannelWidth,
                            view.height() - kHeaderHeight));
  for (int row = firstRow; row <= lastRow; ++row) {
    const int top = kHeaderHeight + row * kRowHeight - scrollY;
    for (const ProgrammeRef ref : model_.ProgrammesBetween(row, from, to)) {
      const GuideProgramme& programme = state.schedule.programme(ref);
      const int left = XOfTime(programme.start);
      const int right = XOfTime(EndOf(programme));
      // Start and end can fall on the same pixel, and the cell then still gets a width of one.
      const QRect cell(left, top, std::max(1, right - left), kRowHeight);
      const bool selected = selected_ && *selected_ == ref;
      const bool running = programme.start <= now_ && now_ < EndOf(programme);
      painter.fillRect(cell.adjusted(0, 0, -1, -1),
                       selected  ? colours.highlight()
                       : running ? colours.alternateBase()
                                 : colours.base());
      painter.setPen(colours.mid().color());
      // A one-pixel pen draws a frame one pixel wider and higher than its rectangle, so the
      // smaller rectangle keeps the frame inside the cell.
      painter.drawRect(cell.adjusted(0, 0, -1, -1));
      // The text starts at the visible edge, so a long programme keeps its title in view.
      QRect text = cell.adjusted(kTextMargin, 2, -kTextMargin, -2);
      text.setLeft(std::max(text.left(), kChannelWidth + kTextMargin));
      if (state.IsScheduled(ref)) {
        painter.setBrush(Qt::red);
        painter.setPen(Qt::NoPen);
        painter.drawEllipse(QRect(text.left(), text.top() + 3, 8, 8));
        painter.setBrush(Qt::NoBrush);
        text.setLeft(text.left() + 11);
      }
      // No room is left when the cell is narrower than its margins or almost scrolled out at the
      // left; fill and frame are already drawn.
      if (text.width() <= 0) continue;
      const CellText& texts = TextOf(ref, text.width(), clock.Text(programme.start));
      painter.setPen(selected ? colours.highlightedText().color() : colours.text().color());
      painter.drawStaticText(text.topLeft(), texts.title);
      painter.setPen(selected ? colours.highlightedText().color()
                              : colours.placeholderText().color());
      // QRect::bottom() is the last pixel row inside the rectangle, hence the + 1 that sets this
      // line flush with the bottom.
      painter.drawStaticText(QPoint(text.left(), text.bottom() - metrics.height() + 1),
                             texts.start);
    }
  }
  // Drawn while the clip still holds, so a line scrolled to the left does not cross the channel
  // names.
  if (now_ >= dayStart && now_ < dayEnd) {
    painter.setPen(QPen(Qt::red, 2));
    const int x = XOfTime(now_);
    painter.drawLine(x, kHeaderHeight, x, view.height());
  }
  painter.restore();

  // The hours along the top.
  painter.fillRect(QRect(0, 0, view.width(), kHeaderHeight), colours.button());
  painter.setPen(colours.buttonText().color());
  constexpr qint64 kHalfHour = 30 * 60;
  painter.save();
  painter.setClipRect(QRect(kChannelWidth, 0, view.width() - kChannelWidth, kHeaderHeight));
  // The first mark is rounded down to a half hour of the day: a view that begins 2400 seconds
  // after midnight starts at 2400 / 1800 * 1800 = 1800.
  for (qint64 mark = dayStart + (from - dayStart) / kHalfHour * kHalfHour; mark <= to;
       mark += kHalfHour) {
    const int x = XOfTime(mark);
    // A mark scrolled under the names would show only the end of its label.
    if (x < kChannelWidth) continue;
    painter.drawLine(x, kHeaderHeight - 6, x, kHeaderHeight);
    painter.drawText(QRect(x + 3, 0, 60, kHeaderHeight), Qt::AlignLeft | Qt::AlignVCenter,
                     clock.Text(mark));
  }
  painter.restore();

  // The channel names down the left.
  painter.fillRect(QRect(0, 0, kChannelWidth, view.height()), colours.button());
  for (int row = firstRow; row <= lastRow; ++row) {
    const int top = kHeaderHeight + row * kRowHeight - scrollY;
    if (top + kRowHeight <= kHeaderHeight) continue;
    // The first row may lie partly under the hours, and its name is centred in the part that
    // shows. Scrolled by 20, its top is 4, which gives a cell from 24 with a height of 20.
    const QRect cell(0, std::max(top, kHeaderHeight), kChannelWidth - 1,
                     kRowHeight - std::max(0, kHeaderHeight - top));
    painter.setPen(colours.mid().color());
    painter.drawLine(0, top + kRowHeight - 1, kChannelWidth, top + kRowHeight - 1);
    painter.setPen(colours.buttonText().color());
    const QString name = model_.data(model_.index(row), Qt::DisplayRole).toString();
    painter.drawText(cell.adjusted(kTextMargin, 0, -kTextMargin, 0), Qt::AlignLeft | Qt::AlignVCenter,
                     metrics.elidedText(name, Qt::ElideRight, kChannelWidth - 2 * kTextMargin));
  }
  painter.drawText(QRect(kTextMargin, 0, kChannelWidth, kHeaderHeight), Qt::AlignVCenter,
                   DayText(model_.day()));
  emit Painted();
}

// Lays the text out only when the width differs from the stored one. A new entry has width -1 and
// the caller passes a width above 0, so it is filled at once. The reference points into the hash
// and is good only until the next call, which may insert or clear.
const GuideGrid::CellText& GuideGrid::TextOf(ProgrammeRef ref, int width,
                                             const QString& startText) {
  // A bound on what the cache holds: a day of fifty channels is about two thousand cells.
  constexpr qsizetype kMostCells = 8000;
  // This has to come before the lookup, as clearing afterwards would destroy the entry about to be
  // returned. Cells in view are laid out again as they are painted.
  if (texts_.size() > kMostCells) texts_.clear();
  // The channel takes the upper 32 bits and the index the lower: channel 2, index 5 is
  // 0x200000005.
  CellText& cell = texts_[(quint64(quint32(ref.channel)) << 32) | quint32(ref.index)];
  if (cell.width != width) {
    const QFontMetrics metrics = fontMetrics();
    cell.width = width;
    cell.title = QStaticText(metrics.elidedText(model_.state().schedule.programme(ref).title.trimmed(),
                                                Qt::ElideRight, width));
    cell.start = QStaticText(metrics.elidedText(startText, Qt::ElideRight, width));
    for (QStaticText* text : {&cell.title, &cell.start}) {
      // Without this Qt may take a title that contains tags for rich text.
      text->setTextFormat(Qt::PlainText);
      text->prepare(QTransform(), font());
    }
  }
  return cell;
}

void GuideGrid::mousePressEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton) Choose(ProgrammeAt(event->position().toPoint()));
  QAbstractScrollArea::mousePressEvent(event);
}

// Left and right step through the channel's own programmes as long as the neighbour reaches into
// the shown day; up and down look for what other channels show at the middle of the selected one.
// Without a valid selection the base class gets the key and scrolls. An arrow that finds no target
// changes nothing.
void GuideGrid::keyPressEvent(QKeyEvent* event) {
  const GuideSchedule& schedule = model_.state().schedule;
  if (!selected_ || !schedule.Contains(*selected_)) {
    QAbstractScrollArea::keyPressEvent(event);
    return;
  }
  const ProgrammeRef ref = *selected_;
  const GuideProgramme& programme = schedule.programme(ref);
  const auto [dayStart, dayEnd] = model_.span();
  // A programme may cross midnight. One from 23:30 to 02:00 has its middle at 00:45, which on its
  // first day becomes the last second of that day.
  const qint64 middle = std::clamp((programme.start + EndOf(programme)) / 2, dayStart, dayEnd - 1);
  std::optional<ProgrammeRef> next;
  const auto inRow = [&](int row) -> std::optional<ProgrammeRef> {
    const QList<ProgrammeRef> hits = model_.ProgrammesBetween(row, middle, middle + 1);
    if (hits.isEmpty()) return std::nullopt;
    return hits.front();
  };
  const int count = int(schedule.channels()[ref.channel].programmes.size());
  switch (event->key()) {
    case Qt::Key_Left:
      if (ref.index > 0 && EndOf(schedule.programme({ref.channel, ref.index - 1})) > dayStart)
        next = ProgrammeRef{ref.channel, ref.index - 1};
      break;
    case Qt::Key_Right:
      if (ref.index + 1 < count && schedule.programme({ref.channel, ref.index + 1}).start < dayEnd)
        next = ProgrammeRef{ref.channel, ref.index + 1};
      break;
    case Qt::Key_Up:
      // Channels with a gap at that moment are passed over until one has a programme.
      for (int row = ref.channel - 1; row >= 0 && !next; --row) next = inRow(row);
      break;
    case Qt::Key_Down:
      for (int row = ref.channel + 1; row < model_.rowCount() && !next; ++row) next = inRow(row);
      break;
    default:
      QAbstractScrollArea::keyPressEvent(event);
      return;
  }
  if (next) Choose(next);
}

// A click on a gap or a heading arrives here as nothing and keeps the selection. The selection is
// set before the signal, so a receiver that calls Selected() gets the new one.
void GuideGrid::Choose(std::optional<ProgrammeRef> ref) {
  if (!ref) return;
  SetSelected(ref);
  emit ProgrammeSelected(*ref);
}

// Vertically the view moves just far enough to show the whole row. Horizontally only the start
// counts: if it lies under the names or within 40 pixels of the right edge, ScrollToTime places it
// anew.
void GuideGrid::EnsureVisible(ProgrammeRef ref) {
  const GuideProgramme& programme = model_.state().schedule.programme(ref);
  const int top = ref.channel * kRowHeight;
  QScrollBar& vertical = *verticalScrollBar();
  const int height = viewport()->height() - kHeaderHeight;
  if (top < vertical.value()) vertical.setValue(top);
  else if (top + kRowHeight > vertical.value() + height) vertical.setValue(top + kRowHeight - height);
  const int left = XOfTime(programme.start);
  const int width = viewport()->width();
  if (left < kChannelWidth || left > width - 40) ScrollToTime(programme.start);
}

}  // namespace orvex::guide
