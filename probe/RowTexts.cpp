#include "probe/RowTexts.h"

#include <charconv>

namespace {

// The decimal number, right-aligned with spaces in front in a field of at
// least width characters, as printf's "%*d" writes it (the minus sign counts
// in the width). Written by hand: snprintf cost more than the rest of a row.
std::string Format(std::int64_t value, std::size_t width) {
    char digits[24];
    const auto result = std::to_chars(digits, digits + sizeof digits, value);
    const auto length = static_cast<std::size_t>(result.ptr - digits);
    std::string text(length < width ? width - length : 0, ' ');
    text.append(digits, length);
    return text;
}

}  // namespace

std::array<std::string, 4> SubItemTexts(std::int64_t size, const ImageFacts& facts) {
    return {Format(size, 6), Format(facts.width, 6), Format(facts.height, 0), facts.detail};
}
