/*
 * Keeps scroll positions in a vector with an index at the current place; each move first stores
 * the current position, so going back or forward restores where the reader left each place.
 */
#include "helpviewer/PageHistory.h"

void PageHistory::Follow(int here) {
    places_[at_] = here;
    places_.resize(at_ + 1);
    places_.push_back(0);
    ++at_;
}

std::optional<int> PageHistory::Back(int here) {
    if (!CanGoBack()) {
        return std::nullopt;
    }
    places_[at_] = here;
    return places_[--at_];
}

std::optional<int> PageHistory::Forward(int here) {
    if (!CanGoForward()) {
        return std::nullopt;
    }
    places_[at_] = here;
    return places_[++at_];
}

void PageHistory::Clear() {
    places_.assign(1, 0);
    at_ = 0;
}
