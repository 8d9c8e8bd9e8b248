#include "probe/RowTexts.h"

#include <cinttypes>
#include <cstdio>

namespace {

std::string Format(const char* format, std::int64_t value) {
    char text[24];
    const int length = std::snprintf(text, sizeof text, format, value);
    return std::string(text, static_cast<std::size_t>(length));
}

}  // namespace

std::array<std::string, 4> SubItemTexts(std::int64_t size, const ImageFacts& facts) {
    return {Format("%6" PRId64, size), Format("%6" PRId64, facts.width),
            Format("%" PRId64, facts.height), facts.detail};
}
