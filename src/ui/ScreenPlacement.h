#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>

class QWidget;

namespace rousebeam {

// Where the top-left corner of a window frame of `frameSize`, meant to go at `designed`, goes
// so that the whole frame lies inside `available`: at `designed` where it fits there, else
// moved just enough; a frame larger than `available` keeps its top-left corner inside it.
QPoint FitFrameOnScreen(QPoint designed, QSize frameSize, const QRect& available);

// Puts the top-left corner of `window`'s frame at `designed`, moved as FitFrameOnScreen says
// within the available area of the screen it opens on: when the window is first shown, and
// once more when the window manager has framed it, since only then is the frame's size known.
void PlaceOnScreen(QWidget* window, QPoint designed);

}  // namespace rousebeam
