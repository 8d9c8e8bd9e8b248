#pragma once

#include <optional>
#include <string_view>

// The styles a help page may give itself, in its style sheets and its style
// attributes: only what lays out in time that grows with the page's text
// alone. A selector costs the layout little only when it looks at the
// element itself, so selectors name an element, a class or an id and
// nothing around them; a font or a line larger than a few times the usual
// one multiplies every line's cost, so their sizes are capped.
namespace PageStyles {

// The number of selectors in sheet (the text of a style element) when it
// holds only rules whose selectors are simple (an element name, classes
// and ids, no combinator, no attribute or pseudo-class; several joined by
// commas) and whose declarations pass DeclarationsAreSimple; none
// otherwise. No at-rule, escape or character reference, and every comment
// and block ends.
std::optional<int> SelectorsIfSimple(std::string_view sheet);

// True when declarations (the text of a style attribute, or of one rule's
// block) set only properties of a short list (colours, font weight and
// style, text alignment and decoration, margins, padding, borders, list
// marks, and font size and line height within their caps), each length at
// most 200px, 150pt or 10em.
bool DeclarationsAreSimple(std::string_view declarations);

// True when every style attribute of tag (a start tag's text), quoted or
// not, passes DeclarationsAreSimple.
bool TagStylesAreSimple(std::string_view tag);

}  // namespace PageStyles
