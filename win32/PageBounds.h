#pragma once

#include <cstddef>
#include <string_view>

// How much of a help page the help window takes on. Laying a page out costs
// time that grows with its elements and, much faster, with its tables and
// the lengths it asks for; a page past these bounds is not shown at all, so
// no page keeps the window busy for long.
namespace PageBounds {

// The largest page file that is read: 64 times the program's own page.
constexpr std::size_t kLargestPage = 256 << 10;
// The largest picture file, and the most pixels a picture may have.
constexpr std::size_t kLargestPicture = 4 << 20;
constexpr long long kMostPixels = 4096LL * 4096;

// True when page, as markup, opens at most 2 000 elements, nests tables at
// most 4 deep, asks for at most 2 000 table cells in all (rows times
// columns, spanned columns counted) and holds no number of more than three
// digits in its tags or style sheets. Every start tag counts and every
// table counts as open until its end tag, so markup that leaves tags open
// is taken at its worst. Within these bounds the slowest page measured took
// a quarter of a second to lay out and draw; past them, pages of tables or
// lengths kept the window busy for many seconds.
bool LaysOutQuickly(std::string_view page);

}  // namespace PageBounds
