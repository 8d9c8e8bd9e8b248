/*
 * Checks the CSS of help pages against a small allowed subset. A style sheet may hold only rules
 * with simple selectors. Declarations, in sheets and in style attributes alike, may use only
 * listed properties, with every number capped by its unit. Comments are stripped first, and
 * escapes, nesting and at-rules are refused outright. SelectorsIfSimple also counts selectors so
 * that the caller can bound their total over all sheets.
 */
#include "helpviewer/PageStyles.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <charconv>
#include <optional>
#include <string>

namespace PageStyles {
namespace {

// The longest a length may be, in each unit; a percentage is of a width.
struct Unit {
    std::string_view name;
    double most;
};
// The entry with an empty name covers a bare number with no unit after it.
constexpr std::array kLengths{Unit{"", 200},  Unit{"px", 200}, Unit{"pt", 150},
                              Unit{"em", 10}, Unit{"ex", 20},  Unit{"%", 100}};
// The widest a block may be kept to: across the page, it adds no lines.
constexpr std::array kWidths{Unit{"px", 999}, Unit{"pt", 999}, Unit{"em", 100}, Unit{"ex", 200},
                             Unit{"%", 100}};
// The largest font: three times the usual one.
constexpr std::array kFontSizes{Unit{"px", 48}, Unit{"pt", 36}, Unit{"em", 3}, Unit{"%", 300}};
// The tallest line: twice its font.
constexpr std::array kLineHeights{Unit{"", 2}, Unit{"px", 64}, Unit{"em", 2}, Unit{"%", 200}};

// A declaration of any property not in this list is refused.
constexpr std::array<std::string_view, 31> kProperties{
    "background-color", "border",         "border-bottom", "border-collapse",
    "border-color",     "border-left",    "border-right",  "border-style",
    "border-top",       "border-width",   "color",         "font-size",
    "font-style",       "font-weight",    "line-height",   "list-style-type",
    "margin",           "margin-bottom",  "margin-left",   "margin-right",
    "margin-top",       "max-width",      "padding",       "padding-bottom",
    "padding-left",     "padding-right",  "padding-top",   "text-align",
    "text-decoration",  "vertical-align", "font-variant",
};

std::string Lower(std::string_view text) {
    std::string lower(text);
    std::transform(lower.begin(), lower.end(), lower.begin(), [](char byte) {
        return static_cast<char>(std::tolower(static_cast<unsigned char>(byte)));
    });
    return lower;
}

bool IsSpace(char byte) {
    return std::isspace(static_cast<unsigned char>(byte)) != 0;
}

std::string_view Trimmed(std::string_view text) {
    while (!text.empty() && IsSpace(text.front())) {
        text.remove_prefix(1);
    }
    while (!text.empty() && IsSpace(text.back())) {
        text.remove_suffix(1);
    }
    return text;
}

// Calls each with every part of text between separators, trimmed; false as
// soon as one call is.
template <class Each>
bool EveryPart(std::string_view text, char separator, Each each) {
    // A text with no separator yields one part, the whole text; an empty text yields one empty
    // part, and a trailing separator yields a final empty part.
    for (std::size_t start = 0;;) {
        const std::size_t end = text.find(separator, start);
        if (!each(Trimmed(text.substr(start, end - start)))) {
            return false;
        }
        if (end == std::string_view::npos) {
            return true;
        }
        start = end + 1;
    }
}

// True when every number in value, read with the unit right after it, is
// at most that unit's most; a unit not listed is refused. Words without a
// number (auto, solid, bold, colours by name) pass.
template <std::size_t N>
bool NumbersWithin(std::string_view value, const std::array<Unit, N>& units) {
    for (std::size_t at = 0; at < value.size();) {
        const char byte = value[at];
        const bool startsNumber = std::isdigit(static_cast<unsigned char>(byte)) != 0 ||
                                  (byte == '.' && at + 1 < value.size());
        // A hex colour is skipped up to the next space, so its digits are not read as a length.
        if (byte == '#') {  // a colour
            while (at < value.size() && !IsSpace(value[at])) {
                ++at;
            }
            continue;
        }
        if (!startsNumber) {
            ++at;
            continue;
        }
        std::size_t end = at;
        while (end < value.size() &&
               (std::isdigit(static_cast<unsigned char>(value[end])) != 0 || value[end] == '.')) {
            ++end;
        }
        double number = 0;
        // A run that from_chars cannot read, such as "..", refuses the whole value.
        if (std::from_chars(value.data() + at, value.data() + end, number).ec != std::errc()) {
            return false;
        }
        std::size_t unitEnd = end;
        while (unitEnd < value.size() &&
               (std::isalpha(static_cast<unsigned char>(value[unitEnd])) != 0 ||
                value[unitEnd] == '%')) {
            ++unitEnd;
        }
        const std::string_view unit = value.substr(end, unitEnd - end);
        const auto found = std::find_if(units.begin(), units.end(),
                                        [unit](const Unit& known) { return known.name == unit; });
        // Zero passes whatever follows it; otherwise "margin: 12em" is refused, since em allows at
        // most 10, while "margin: 8px" passes.
        if (number != 0 && (found == units.end() || number > found->most)) {
            return false;
        }
        at = unitEnd;
    }
    return true;
}

// An empty declaration, as left by a trailing semicolon, passes.
bool DeclarationIsSimple(std::string_view declaration) {
    if (declaration.empty()) {
        return true;
    }
    const std::size_t colon = declaration.find(':');
    if (colon == std::string_view::npos) {
        return false;
    }
    // The value is everything after the first colon, and both halves are lowercased so that names
    // and units match the tables in any case.
    const std::string name = Lower(Trimmed(declaration.substr(0, colon)));
    const std::string value = Lower(Trimmed(declaration.substr(colon + 1)));
    if (std::find(kProperties.begin(), kProperties.end(), name) == kProperties.end()) {
        return false;
    }
    // font-weight values are not checked, so weights such as 700 pass.
    if (name == "font-weight") {
        return true;
    }
    if (name == "max-width") {
        return NumbersWithin(value, kWidths);
    }
    if (name == "font-size") {
        return NumbersWithin(value, kFontSizes);
    }
    if (name == "line-height") {
        return NumbersWithin(value, kLineHeights);
    }
    // Every other listed property, including colours, borders, margins and padding, is held to
    // kLengths.
    return NumbersWithin(value, kLengths);
}

// An element name, classes and ids, or "*": no combinator, attribute or pseudo-class.
bool SelectorIsSimple(std::string_view selector) {
    // "p.note" and "#top" pass; "div p" fails on its space and "a:hover" on its colon, since the
    // part has already been trimmed.
    return !selector.empty() && std::all_of(selector.begin(), selector.end(), [](char byte) {
        return std::isalnum(static_cast<unsigned char>(byte)) != 0 || byte == '.' || byte == '#' ||
               byte == '-' || byte == '_' || byte == '*';
    });
}

// The sheet without its comments; none when a comment does not end.
std::optional<std::string> WithoutComments(std::string_view sheet) {
    std::string kept;
    for (std::size_t at = 0; at < sheet.size();) {
        const std::size_t opens = sheet.find("/*", at);
        // When no comment opens, opens is npos and substr takes the rest of the sheet.
        kept += sheet.substr(at, opens - at);
        if (opens == std::string_view::npos) {
            break;
        }
        const std::size_t closes = sheet.find("*/", opens + 2);
        if (closes == std::string_view::npos) {
            return std::nullopt;
        }
        kept += ' ';
        at = closes + 2;
    }
    return kept;
}

}  // namespace

bool DeclarationsAreSimple(std::string_view declarations) {
    // Braces, at-signs, ampersands and backslashes are refused before anything is parsed, so no
    // rule, at-rule, nesting or escape is read as a declaration.
    return declarations.find_first_of("\\&@{}") == std::string_view::npos &&
           EveryPart(declarations, ';', DeclarationIsSimple);
}

bool TagStylesAreSimple(std::string_view tag) {
    const std::string lower = Lower(tag);
    // Every "style" in the tag is tried, including inside other attribute names; only one followed
    // by "=" is read as an attribute.
    for (std::size_t at = lower.find("style"); at != std::string::npos;
         at = lower.find("style", at + 1)) {
        std::size_t value = lower.find_first_not_of(" \t\r\n", at + 5);
        if (value == std::string::npos || lower[value] != '=') {
            continue;
        }
        value = lower.find_first_not_of(" \t\r\n", value + 1);
        // An "=" with nothing after it refuses the tag.
        if (value == std::string::npos) {
            return false;
        }
        const bool quoted = lower[value] == '"' || lower[value] == '\'';
        const std::size_t start = quoted ? value + 1 : value;
        // A quoted value runs to the matching quote, an unquoted one to the next space or ">";
        // without a closing quote it runs to the end of the tag. Positions found in the lowercased
        // copy hold for the tag itself, since lowering each byte keeps the length.
        const std::size_t end =
            quoted ? lower.find(lower[value], start) : lower.find_first_of(" \t\r\n>", start);
        if (!DeclarationsAreSimple(
                std::string_view(tag).substr(start, std::min(end, tag.size()) - start))) {
            return false;
        }
    }
    return true;
}

std::optional<int> SelectorsIfSimple(std::string_view sheet) {
    const auto text = WithoutComments(sheet);
    // Escapes, nesting and at-rules refuse the whole sheet before any rule is read.
    if (!text || text->find_first_of("\\&@") != std::string::npos) {
        return std::nullopt;
    }
    int selectors = 0;
    std::string_view rest = *text;
    for (std::size_t opens = rest.find('{'); opens != std::string_view::npos;
         opens = rest.find('{')) {
        const std::size_t closes = rest.find('}', opens);
        if (closes == std::string_view::npos) {
            return std::nullopt;
        }
        // Each comma-separated part before the brace counts as one selector, even one that then
        // fails; "h1, h2 { color: red }" adds two.
        const bool simple = EveryPart(rest.substr(0, opens), ',',
                                      [&selectors](std::string_view selector) {
                                          ++selectors;
                                          return SelectorIsSimple(selector);
                                      }) &&
                            DeclarationsAreSimple(rest.substr(opens + 1, closes - opens - 1));
        if (!simple) {
            return std::nullopt;
        }
        // The rule is cut off so that the next search starts after its closing brace.
        rest.remove_prefix(closes + 1);
    }
    // Text after the last rule, such as a selector with no braces, refuses the sheet; an empty
    // sheet or one of comments only gives zero selectors.
    if (!Trimmed(rest).empty()) {
        return std::nullopt;
    }
    return selectors;
}

}  // namespace PageStyles
