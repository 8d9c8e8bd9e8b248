#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>

// Where a window's frame goes on the screen, as the system places windows:
// never where its title bar could not be reached.
namespace WindowPlacement {

// The top-left corner that keeps a frame at frame's place as far as it lies
// within available: moved in from each edge it crosses; a frame wider or
// taller than available has its left or top edge (the title bar) at
// available's.
QPoint KeptOn(const QRect& frame, const QRect& available);

// The top-left corner of a frame of size frame beside the frame owner:
// right of it where it fits across available, else left of it, else on the
// side with more room, as far beside it as available allows; then kept on
// available. Both beside places start at owner's top.
QPoint Beside(const QRect& owner, const QSize& frame, const QRect& available);

}  // namespace WindowPlacement
