/*
 * Keeps a row's texts in one malloc'd block: a 32-bit count, then each text's end offset counted
 * from the first byte, then the bytes back to back. Set grows the block in place through Append
 * when the text goes right after the last one, and builds a new block through Rebuild otherwise.
 */
#include "vcl/TextBlock.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <limits>
#include <new>

#include "vcl/Exception.h"

namespace {

using Word = std::uint32_t;

// Copying the word out, rather than casting the pointer, keeps the read within C++'s aliasing
// rules.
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
    // For example, with 2 texts the count and two ends take 12 bytes, so the bytes begin at offset
    // 12.
    return sizeof(Word) * (1 + static_cast<std::size_t>(count));
}

// A block's size, when its ends fit in a word.
std::size_t Checked(std::size_t size) {
    if (size > std::numeric_limits<Word>::max()) {
        throw Exception("Texts too long for one row");
    }
    return size;
}

}  // namespace

int TextBlock::Count() const {
    return block_ ? static_cast<int>(ReadWord(block_.get())) : 0;
}

std::size_t TextBlock::End(int index) const {
    return ReadWord(block_.get() + sizeof(Word) * (1 + static_cast<std::size_t>(index)));
}

std::string_view TextBlock::At(int index) const {
    // For texts "ab" and "cde" the ends are 2 and 5, so At(1) begins at 2 and is 3 bytes long.
    const std::size_t begin = index == 0 ? 0 : End(index - 1);
    return {block_.get() + BytesStart(Count()) + begin, End(index) - begin};
}

std::size_t TextBlock::Size() const {
    const int count = Count();
    return BytesStart(count) + (count == 0 ? 0 : End(count - 1));
}

bool TextBlock::Holds(std::string_view text) const {
    // std::less orders any two pointers, even ones into different blocks. A text inside the block
    // would dangle once realloc moves it, so Set rebuilds instead.
    const std::less<const char*> before;
    return block_ && !before(text.data(), block_.get()) &&
           before(text.data(), block_.get() + Size());
}

void TextBlock::Set(int index, std::string_view text) {
    // A row's texts come one after the other: each is added at the end of
    // the block, which then mostly grows where it lies.
    if (index == Count() && !Holds(text)) {
        Append(text);
    } else {
        Rebuild(index, text);
    }
}

void TextBlock::Append(std::string_view text) {
    const int count = Count();
    const std::size_t bytes = Size() - BytesStart(count);
    const std::size_t size = BytesStart(count + 1) + bytes + text.size();
    char* block = static_cast<char*>(std::realloc(block_.get(), Checked(size)));
    if (block == nullptr) {
        throw std::bad_alloc();
    }
    // realloc has already freed or kept the old block, so it is released here, not freed. After a
    // failed realloc, block_ still owns the untouched old block.
    block_.release();
    block_.reset(block);
    // The bytes move up one word to make room for the new end, which is written where they began.
    // memmove is used because the two ranges overlap.
    std::memmove(block + BytesStart(count + 1), block + BytesStart(count), bytes);
    WriteWord(block, static_cast<std::size_t>(count + 1));
    WriteWord(block + BytesStart(count), bytes + text.size());
    std::copy(text.begin(), text.end(), block + BytesStart(count + 1) + bytes);
}

void TextBlock::Rebuild(int index, std::string_view text) {
    // Count 1 with index 3 gives 4 texts, the ones at positions 1 and 2 empty.
    const int count = std::max(Count(), index + 1);
    const auto textAt = [&](int i) {
        return i == index ? text : i < Count() ? At(i) : std::string_view();
    };
    std::size_t bytes = 0;
    for (int i = 0; i < count; ++i) {
        bytes += textAt(i).size();
    }
    const std::size_t size = BytesStart(count) + bytes;
    // The new block is filled completely before it replaces block_, so a throw leaves the old
    // texts as they were.
    std::unique_ptr<char, Free> block(static_cast<char*>(std::malloc(Checked(size))));
    if (!block) {
        throw std::bad_alloc();
    }
    WriteWord(block.get(), static_cast<std::size_t>(count));
    char* to = block.get() + BytesStart(count);
    std::size_t end = 0;
    for (int i = 0; i < count; ++i) {
        const std::string_view t = textAt(i);
        std::copy(t.begin(), t.end(), to + end);
        end += t.size();
        WriteWord(block.get() + sizeof(Word) * (1 + static_cast<std::size_t>(i)), end);
    }
    // The old block is freed only here, because textAt reads from it until the last copy.
    block_ = std::move(block);
}
