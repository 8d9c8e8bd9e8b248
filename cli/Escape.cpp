#include "cli/Escape.h"

#include <array>
#include <cstddef>

namespace {

// Control bytes, DEL and the backslash, looked up by byte value.
constexpr std::array<bool, 256> kNeedsEscape = [] {
    std::array<bool, 256> table{};
    for (std::size_t byte = 0; byte < 0x20; ++byte) {
        table[byte] = true;
    }
    table[0x7F] = true;
    table['\\'] = true;
    return table;
}();

}  // namespace

// Control bytes, DEL and the backslash would break the line format or be
// invisible, so they are written as escapes; every other byte as it is, in
// runs.
void AppendEscaped(std::string& out, std::string_view text) {
    static const char kDigits[] = "0123456789abcdef";
    const char* run = text.data();
    const char* const end = run + text.size();
    for (const char* next = run; next != end; ++next) {
        const auto byte = static_cast<unsigned char>(*next);
        if (!kNeedsEscape[byte]) {
            continue;
        }
        out.append(run, static_cast<std::size_t>(next - run));
        run = next + 1;
        if (byte == '\\') {
            out += "\\\\";
        } else {
            out += "\\x";
            out += kDigits[byte >> 4];
            out += kDigits[byte & 0xF];
        }
    }
    out.append(run, static_cast<std::size_t>(end - run));
}
