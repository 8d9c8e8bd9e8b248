#pragma once

#include <cstddef>
#include <cstdlib>
#include <memory>
#include <string_view>

// A short list of byte strings kept in one block of memory: how many texts
// there are, where each ends, then their bytes back to back. A row of a list
// keeps its texts here, so a row of a long name and a few short texts costs
// one allocation of about the size of its bytes.
class TextBlock {
  public:
    int Count() const;
    // The text at a position from 0 to Count() - 1.
    std::string_view At(int index) const;
    // Sets the text at a position; a position past the end adds empty texts
    // before it.
    void Set(int index, std::string_view text);

  private:
    struct Free {
        void operator()(char* block) const { std::free(block); }
    };

    std::size_t End(int index) const;
    std::size_t Size() const;
    bool Holds(std::string_view text) const;
    // Adds a text after the last, growing the block where it lies.
    void Append(std::string_view text);
    void Rebuild(int index, std::string_view text);

    std::unique_ptr<char, Free> block_;  // null while there is no text
};
