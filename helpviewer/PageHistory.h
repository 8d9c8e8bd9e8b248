#pragma once

#include <cstddef>
#include <optional>
#include <vector>

// The places within one page that a reader has been to, as the help
// viewer's Back and Forward go through them: each place is the page's
// scroll position when the reader left it.
class PageHistory {
  public:
    // Leaving the place at here by a link: the places ahead are forgotten,
    // here is kept, and the link's target becomes the current place.
    void Follow(int here);
    // The place before the current one, leaving the current one at here;
    // none at the first place.
    std::optional<int> Back(int here);
    // The place after the current one, leaving the current one at here;
    // none at the last place.
    std::optional<int> Forward(int here);
    bool CanGoBack() const { return at_ > 0; }
    bool CanGoForward() const { return at_ + 1 < places_.size(); }
    // Forgets every place: a new page starts at its first.
    void Clear();

  private:
    std::vector<int> places_{0};
    std::size_t at_ = 0;
};
