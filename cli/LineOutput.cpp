#include "cli/LineOutput.h"

#include <array>
#include <cerrno>

namespace {

// Big enough that stdio hands each chunk on directly, without a copy.
constexpr std::size_t kChunkSize = 64 * 1024;

// Control bytes, DEL and the backslash, looked up by byte value.
constexpr std::array<bool, 256> kNeedsEscape = [] {
    std::array<bool, 256> table{};
    for (int byte = 0; byte < 0x20; ++byte) {
        table[byte] = true;
    }
    table[0x7F] = true;
    table['\\'] = true;
    return table;
}();

// Control bytes, DEL and the backslash would break the line format or be
// invisible, so they are written as escapes; every other byte as it is, in
// runs.
void AppendEscaped(std::string& line, std::string_view text) {
    static const char kDigits[] = "0123456789abcdef";
    const char* run = text.data();
    const char* const end = run + text.size();
    for (const char* next = run; next != end; ++next) {
        const auto byte = static_cast<unsigned char>(*next);
        if (!kNeedsEscape[byte]) {
            continue;
        }
        line.append(run, static_cast<std::size_t>(next - run));
        run = next + 1;
        if (byte == '\\') {
            line += "\\\\";
        } else {
            line += "\\x";
            line += kDigits[byte >> 4];
            line += kDigits[byte & 0xF];
        }
    }
    line.append(run, static_cast<std::size_t>(end - run));
}

}  // namespace

LineOutput::LineOutput(std::FILE* out) : out_(out) {
    chunk_.reserve(kChunkSize + kChunkSize / 4);
}

void LineOutput::AddText(std::string_view text) {
    if (lineStarted_) {
        chunk_ += '\t';
    }
    lineStarted_ = true;
    AppendEscaped(chunk_, text);
}

void LineOutput::EndLine() {
    chunk_ += '\n';
    lineStarted_ = false;
    if (chunk_.size() >= kChunkSize) {
        WriteChunk();
    }
}

void LineOutput::WriteChunk() {
    if (error_ == 0 && std::fwrite(chunk_.data(), 1, chunk_.size(), out_) != chunk_.size()) {
        error_ = errno;
    }
    chunk_.clear();
}

bool LineOutput::Finish() {
    WriteChunk();
    if (error_ == 0 && std::fflush(out_) != 0) {
        error_ = errno;
    }
    errno = error_;
    return error_ == 0;
}
