/*
 * Gathers escaped, TAB-separated lines in chunk_. It writes them with fwrite only when EndLine
 * finds the chunk at 64 KiB or more, or in Finish. error_ keeps the first failure's errno, stops
 * later writes, and is handed back through Finish.
 */
#include "cli/LineOutput.h"

#include <cerrno>

#include "cli/Escape.h"

namespace {

// Big enough that stdio hands each chunk on directly, without a copy.
constexpr std::size_t kChunkSize = 64 * 1024;

}  // namespace

LineOutput::LineOutput(std::FILE* out) : out_(out) {
    // The extra quarter leaves room for the line that pushes the chunk past kChunkSize, since the
    // chunk is written only after that line ends.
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
