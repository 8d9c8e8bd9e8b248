#pragma once

#include <concepts>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// morelle-scan's lines as the tests expect them, written out independently
// of the program's own output code.

// A text as a line shows it: the backslash doubled, control bytes and DEL as
// \xHH with lowercase digits, every other byte as it is.
std::string Escaped(std::string_view text);

// One line for a row's texts: each escaped, separated by TAB, without the LF.
std::string LineOf(const std::vector<std::string>& texts);

// A number as "%6d" writes it: right-aligned in six places, never cut. Of any
// integer type, so that a buffer's size is given as it is.
template <std::integral Number>
std::string Six(Number value) {
    const std::string digits = std::to_string(value);
    return digits.size() >= 6 ? digits : std::string(6 - digits.size(), ' ') + digits;
}

// The line for a row of these values: the size and width as "%6d", the
// height as "%d".
std::string RowLine(std::string_view name, std::int64_t size, std::int32_t width,
                    std::int32_t height, std::string_view detail);
