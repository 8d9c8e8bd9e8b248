/*
 * Compares names with letter case folded byte by byte through FoldByte: a suffix test, the
 * image-extension test built on it, and an ordering that reads past a text's end as zero bytes.
 */
#include "probe/TextFold.h"

#include <array>

namespace {

// Past the end gives 0, so a text that begins another sorts first: "ab" against "abc" at i = 2
// gives 0 minus the folded 'c', negative.
unsigned char FoldedAt(std::string_view text, std::size_t i) {
    return i < text.size() ? FoldByte(static_cast<unsigned char>(text[i])) : 0;
}

}  // namespace

bool EndsWithFolded(std::string_view name, std::string_view upperSuffix) {
    if (name.size() < upperSuffix.size()) {
        return false;
    }
    // Only name's bytes are folded; upperSuffix is compared as it stands.
    const std::string_view tail = name.substr(name.size() - upperSuffix.size());
    for (std::size_t i = 0; i < tail.size(); ++i) {
        if (FoldByte(static_cast<unsigned char>(tail[i])) !=
            static_cast<unsigned char>(upperSuffix[i])) {
            return false;
        }
    }
    return true;
}

bool IsListedName(std::string_view name) {
    static constexpr std::array<std::string_view, 4> kExtensions = {".GIF", ".BMP", ".JPG",
                                                                    ".JPEG"};
    // ".JPEG" needs its own entry, since ".JPG" does not end it.
    for (const std::string_view extension : kExtensions) {
        if (EndsWithFolded(name, extension)) {
            return true;
        }
    }
    return false;
}

int CompareFolded(std::string_view s, std::string_view t) {
    // Runs to the longer length, where the shorter text reads as zeros.
    const std::size_t end = std::max(s.size(), t.size());
    for (std::size_t i = 0; i < end; ++i) {
        const int a = FoldedAt(s, i);
        const int b = FoldedAt(t, i);
        if (a != b) {
            return a - b;
        }
    }
    return 0;
}
