#pragma once

class QColor;
class QLabel;

namespace orvex {

// Shows a label's text in bold and in the colour given, whatever its state. A palette and a
// font do what a style sheet "color: ...; font-weight: bold;" does for a plain label, without
// the sheet's style, which costs a window's start about half a megabyte.
void Emphasise(QLabel& label, const QColor& colour);

}  // namespace orvex
