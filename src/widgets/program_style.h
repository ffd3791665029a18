#pragma once

#include <QPixmap>
#include <QProxyStyle>

namespace orvex {

// The program's style: the desktop's own, drawing Qt's pictures without asking every image
// format plugin about them. Where the base style is Fusion, its group box frame is drawn from
// the style's picture read once as the PNG it is, and the toolbar overflow arrow is decoded when
// a toolbar first shows it; the base style reads such files in a way that first loads every
// image format plugin (0.2 MB), and decodes each size of the arrow for every toolbar made.
class ProgramStyle final : public QProxyStyle {
 public:
  using QProxyStyle::QProxyStyle;

  QIcon standardIcon(StandardPixmap which, const QStyleOption* option = nullptr,
                     const QWidget* widget = nullptr) const override;
  void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget = nullptr) const override;

 private:
  mutable QPixmap groupBoxFrame_;
};

}  // namespace orvex
