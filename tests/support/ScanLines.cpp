/*
 * Turns texts into one tab-separated line. Backslashes and control bytes are escaped, so a tab or
 * newline inside a name cannot split fields or lines.
 */
#include "tests/support/ScanLines.h"

#include <cstdio>

std::string Escaped(std::string_view text) {
    std::string escaped;
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte == '\\') {
            escaped += "\\\\";
        } else if (byte < 0x20 || byte == 0x7F) {
            char hex[5];
            // A tab, 0x09, becomes \x09; the five-byte buffer holds the four characters and the
            // terminating null.
            std::snprintf(hex, sizeof hex, "\\x%02x", byte);
            escaped += hex;
        } else {
            escaped += c;
        }
    }
    return escaped;
}

std::string LineOf(const std::vector<std::string>& texts) {
    std::string line;
    for (std::size_t i = 0; i < texts.size(); ++i) {
        line += (i > 0 ? "\t" : "") + Escaped(texts[i]);
    }
    return line;
}

std::string RowLine(std::string_view name, std::int64_t size, std::int32_t width,
                    std::int32_t height, std::string_view detail) {
    // Fields in order: name, size, width, height, detail.
    return LineOf(
        {std::string(name), Six(size), Six(width), std::to_string(height), std::string(detail)});
}
