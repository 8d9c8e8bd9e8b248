#include "vcl/TextBlock.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <limits>

#include "vcl/Exception.h"

namespace {

using Word = std::uint32_t;

Word ReadWord(const char* at) {
    Word word;
    std::memcpy(&word, at, sizeof word);
    return word;
}

void WriteWord(char* at, std::size_t value) {
    const Word word = static_cast<Word>(value);
    std::memcpy(at, &word, sizeof word);
}

// Where the bytes begin in a block of count texts.
std::size_t BytesStart(int count) {
    return sizeof(Word) * (1 + static_cast<std::size_t>(count));
}

}  // namespace

int TextBlock::Count() const {
    return block_ ? static_cast<int>(ReadWord(block_.get())) : 0;
}

std::size_t TextBlock::End(int index) const {
    return ReadWord(block_.get() + sizeof(Word) * (1 + static_cast<std::size_t>(index)));
}

std::string_view TextBlock::At(int index) const {
    const std::size_t begin = index == 0 ? 0 : End(index - 1);
    return {block_.get() + BytesStart(Count()) + begin, End(index) - begin};
}

void TextBlock::Set(int index, std::string_view text) {
    const int count = std::max(Count(), index + 1);
    const auto textAt = [&](int i) {
        return i == index ? text : i < Count() ? At(i) : std::string_view();
    };
    std::size_t bytes = 0;
    for (int i = 0; i < count; ++i) {
        bytes += textAt(i).size();
    }
    if (bytes > std::numeric_limits<Word>::max()) {
        throw Exception("Texts too long for one row");
    }
    auto block = std::make_unique_for_overwrite<char[]>(BytesStart(count) + bytes);
    WriteWord(block.get(), static_cast<std::size_t>(count));
    char* to = block.get() + BytesStart(count);
    std::size_t end = 0;
    for (int i = 0; i < count; ++i) {
        const std::string_view t = textAt(i);
        std::copy(t.begin(), t.end(), to + end);
        end += t.size();
        WriteWord(block.get() + sizeof(Word) * (1 + static_cast<std::size_t>(i)), end);
    }
    block_ = std::move(block);
}
