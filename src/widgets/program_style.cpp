#include "widgets/program_style.h"

#include <qdrawutil.h>

#include <QGroupBox>
#include <QPainter>
#include <QStyleOption>

#include "widgets/toolbar_icons.h"

namespace orvex {

namespace {
// Fusion's frame starts this far below the title's line, or below the top without a title.
constexpr int kGroupBoxTopMargin = 3;
// The picture's corners, kept as they are while its edges are stretched.
constexpr int kGroupBoxCorner = 6;
}  // namespace

QIcon ProgramStyle::standardIcon(StandardPixmap which, const QStyleOption* option,
                                 const QWidget* widget) const {
  if (std::optional<QIcon> icon = ToolbarExtensionIcon(*this, which, option)) return *icon;
  return QProxyStyle::standardIcon(which, option, widget);
}

void ProgramStyle::drawPrimitive(PrimitiveElement element, const QStyleOption* option,
                                 QPainter* painter, const QWidget* widget) const {
  if (element != PE_FrameGroupBox || !DrawnByFusion(*baseStyle())) {
    QProxyStyle::drawPrimitive(element, option, painter, widget);
    return;
  }
  if (groupBoxFrame_.isNull()) groupBoxFrame_ = StylePicture(QStringLiteral("fusion_groupbox"));
  int top = kGroupBoxTopMargin;
  const auto* box = qobject_cast<const QGroupBox*>(widget);
  if (box == nullptr || box->isCheckable() || !box->title().isEmpty()) {
    top += std::max(pixelMetric(PM_ExclusiveIndicatorHeight, option, widget),
                    option->fontMetrics.height());
  }
  qDrawBorderPixmap(painter, option->rect.adjusted(0, top, 0, 0),
                    QMargins(kGroupBoxCorner, kGroupBoxCorner, kGroupBoxCorner, kGroupBoxCorner),
                    groupBoxFrame_);
}

}  // namespace orvex
