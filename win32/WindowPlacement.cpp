#include "win32/WindowPlacement.h"

#include <algorithm>

namespace WindowPlacement {
namespace {

// The start of a span of length that lies within [first, first + room) as far
// as it can, its start never before first.
int KeptWithin(int start, int length, int first, int room) {
    return std::max(first, std::min(start, first + room - length));
}

}  // namespace

QPoint KeptOn(const QRect& frame, const QRect& available) {
    return {KeptWithin(frame.x(), frame.width(), available.x(), available.width()),
            KeptWithin(frame.y(), frame.height(), available.y(), available.height())};
}

// Only the sides need room: a place beside the owner that reaches past the
// screen's top or foot is moved up or down onto it. Where neither side has
// room, the roomier one is taken and the frame moved onto the screen, over
// as little of the owner as it can.
QPoint Beside(const QRect& owner, const QSize& frame, const QRect& available) {
    const QRect right(QPoint(owner.right() + 1, owner.top()), frame);
    QRect left = right;
    left.moveRight(owner.left() - 1);
    const bool rightFits = right.right() <= available.right();
    const bool leftFits = left.left() >= available.left();
    const bool rightRoomier = available.right() - owner.right() >= owner.left() - available.left();
    const bool takeRight = rightFits || (!leftFits && rightRoomier);
    return KeptOn(takeRight ? right : left, available);
}

}  // namespace WindowPlacement
