#pragma once

#include <cstddef>
#include <string_view>

// How much of a help page the help window takes on. Laying a page out costs
// time that grows with its elements and, much faster, with its tables, its
// nesting, its style rules and the lengths and font sizes it asks for; a
// page past these bounds is not shown at all, so no page keeps the window
// busy for long.
namespace PageBounds {

// The largest page file that is read: 64 times the program's own page.
constexpr std::size_t kLargestPage = 256 << 10;
// The largest picture file, and the most pixels a picture may have.
constexpr std::size_t kLargestPicture = 4 << 20;
constexpr long long kMostPixels = 4096LL * 4096;

// True when page, as markup, opens at most 2 000 elements, nests elements
// at most 32 deep and tables at most 4 deep, asks for at most 2 000 table
// cells in all (rows times columns, spanned columns counted), holds no
// number of more than three digits in its tags or style sheets, and styles
// itself only as PageStyles allows, with at most 64 selectors in all its
// style sheets. Every start tag counts and every element (but those that
// hold nothing, and a paragraph, list item, row or cell closed by the next
// of its kind) counts as open until its end tag, so markup that leaves tags
// open is taken at its worst. Within these bounds the slowest pages
// measured (256 KiB of words at the largest font, 30 nested elements under
// a rule) took under a second to lay out and draw on a loaded machine; past
// them, pages of tables, nesting, descendant rules or lengths kept the
// window busy for seconds to minutes.
bool LaysOutQuickly(std::string_view page);

}  // namespace PageBounds
