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
// screen's top or foot is moved up or down onto it.
QPoint Beside(const QRect& owner, const QSize& frame, const QRect& available) {
    const auto fitsAcross = [&available](const QRect& place) {
        return place.left() >= available.left() && place.right() <= available.right();
    };
    QRect place(QPoint(owner.right() + 1, owner.top()), frame);
    if (!fitsAcross(place)) {
        place.moveRight(owner.left() - 1);
    }
    if (!fitsAcross(place)) {
        place.moveCenter(owner.center());
    }
    return KeptOn(place, available);
}

}  // namespace WindowPlacement
