#pragma once

#include <cstdio>
#include <string>
#include <string_view>

// Rows as lines of text for an output stream: each row's texts escaped,
// separated by TAB and ended by LF. Lines are gathered into chunks of about
// 64 KiB and handed to the stream a chunk at a time. After a write fails
// nothing more is written, and Finish reports that failure.
class LineOutput {
  public:
    explicit LineOutput(std::FILE* out);

    // Starts a line with its first text, or adds the next text after a TAB.
    void AddText(std::string_view text);
    // Ends the line.
    void EndLine();

    // Writes what is left and flushes the stream. Returns false when any
    // write failed, with errno set to that failure's error number.
    bool Finish();

  private:
    void WriteChunk();

    std::FILE* out_;
    std::string chunk_;
    bool lineStarted_ = false;
    int error_ = 0;
};
