#include "probe/RowOrder.h"

#include <algorithm>
#include <cstddef>
#include <optional>

#include "probe/TextFold.h"

namespace {

// A whole number as its text shows it: its sign and its digits without the
// zeros in front, so that numbers of any length compare without overflow.
struct Number {
    bool negative;
    std::string_view digits;
};

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// The number a text shows as "%d" or "%6d" writes it: spaces in front, a
// minus sign, then digits to the end. None for any other text.
std::optional<Number> NumberIn(std::string_view text) {
    text.remove_prefix(std::min(text.find_first_not_of(' '), text.size()));
    const bool minus = text.starts_with('-');
    if (minus) {
        text.remove_prefix(1);
    }
    if (text.empty()) {
        return std::nullopt;
    }
    for (const char c : text) {
        if (!IsDigit(c)) {
            return std::nullopt;
        }
    }
    text.remove_prefix(std::min(text.find_first_not_of('0'), text.size()));
    return Number{minus && !text.empty(), text};
}

int Sign(int value) {
    return (value > 0) - (value < 0);
}

// The order of the magnitudes: more digits is larger, then digit by digit.
int CompareDigits(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) {
        return a.size() < b.size() ? -1 : 1;
    }
    return Sign(a.compare(b));
}

int CompareNumbers(const Number& a, const Number& b) {
    if (a.negative != b.negative) {
        return a.negative ? -1 : 1;
    }
    const int magnitude = CompareDigits(a.digits, b.digits);
    return a.negative ? -magnitude : magnitude;
}

bool IsNumberColumn(int column) {
    return column >= 1 && column <= 3;
}

constexpr std::size_t kWordBytes = sizeof(std::uint64_t);

// Eight bytes of a text from first on, after folding, as one big-endian
// number, the text ended as if by zero bytes.
std::uint64_t FoldedWord(std::string_view text, std::size_t first) {
    std::uint64_t word = 0;
    for (std::size_t i = first; i < first + kWordBytes; ++i) {
        const unsigned char byte = i < text.size() ? static_cast<unsigned char>(text[i]) : 0;
        word = word << 8 | FoldByte(byte);
    }
    return word;
}

// The first sixteen bytes of a text after folding, as two such numbers:
// CompareFolded's order of the texts as far as those bytes decide it, all of
// it for texts that short.
ColumnTextKey FoldedPrefixKey(std::string_view text) {
    return {FoldedWord(text, 0), FoldedWord(text, kWordBytes), text.size() <= 2 * kWordBytes};
}

// Numbers stand above every text that shows none, in the upper half; a
// number of up to 18 digits has a value of its own, one with more digits
// shares a value with all of its sign.
constexpr std::uint64_t kNumbers = std::uint64_t{1} << 63;
constexpr std::uint64_t kBeyondDigits = std::uint64_t{1} << 61;
constexpr std::size_t kExactDigits = 18;

ColumnTextKey NumberKey(const Number& number) {
    if (number.digits.size() > kExactDigits) {
        return {number.negative ? kNumbers - kBeyondDigits : kNumbers + kBeyondDigits, 0, false};
    }
    std::uint64_t magnitude = 0;
    for (const char digit : number.digits) {
        magnitude = magnitude * 10 + static_cast<std::uint64_t>(digit - '0');
    }
    return {number.negative ? kNumbers - magnitude : kNumbers + magnitude, 0, true};
}

}  // namespace

int CompareColumnTexts(int column, std::string_view a, std::string_view b) {
    if (!IsNumberColumn(column)) {
        return CompareFolded(a, b);
    }
    const std::optional<Number> x = NumberIn(a);
    const std::optional<Number> y = NumberIn(b);
    if (x && y) {
        return CompareNumbers(*x, *y);
    }
    if (x || y) {
        return x ? 1 : -1;
    }
    return CompareFolded(a, b);
}

ColumnTextKey KeyOfColumnText(int column, std::string_view text) {
    if (!IsNumberColumn(column)) {
        return FoldedPrefixKey(text);
    }
    const std::optional<Number> number = NumberIn(text);
    if (number) {
        return NumberKey(*number);
    }
    // Below every number, in the folded order of the first eight bytes, two
    // bits coarser; the rest is left to the comparison.
    return {FoldedWord(text, 0) >> 2, 0, false};
}
