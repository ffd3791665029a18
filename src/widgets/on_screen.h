#pragma once

#include <QPoint>
#include <QRect>

class QWidget;

namespace orvex {

// Where a window's frame goes so that it lies whole within the screen's free area: moved no
// more than needed, and one larger than the area keeps its top left corner on it.
QPoint FitOntoScreen(const QRect& frame, const QRect& available);

// Keeps a top-level window whole on the screen it opens on: a stored place, or the one the
// window system chose, that would leave part of it off the screen is moved onto it, as it is
// shown, while the window system places it, and when it grows. The window remembers the place it
// was moved to.
void KeepOnScreen(QWidget& window);

// Whether the window still stands where KeepOnScreen moved it: then nobody moved it, and its
// stored place stays as it was.
bool StillWhereFitted(const QWidget& window);

}  // namespace orvex
