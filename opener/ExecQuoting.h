#pragma once

#include <optional>
#include <string>
#include <vector>

// How text is put into a desktop entry's Exec line so that it reaches the
// program as data. The line is split into arguments as the shell splits
// words ('…', "…", \ and # comments). A value put where the line quotes
// nothing becomes the exact bytes of one value. A value put inside the
// line's quotes lands in an argument that is a command for a shell
// (sh -c "…"), so it is quoted a second time, for that shell, as it reads
// the argument at that point: unquoted, in '…', in "…", in $(…) or `…`, or
// in a comment, where it is left out.
namespace ExecQuoting {

// The quoting state at the end of a line as it is built, character by
// character: the line's own, and a shell's over the current argument.
class LineState {
  public:
    LineState();

    // Adds c to the line, and follows what it does to either state.
    void Append(std::string& line, char c);
    void Append(std::string& line, const std::string& text);

    // The text to add to the line here so that the program, or the shell
    // that reads its argument, takes value as data; none where no text can
    // do that (just after a backslash).
    std::optional<std::string> Quoted(const std::string& value) const;

  private:
    enum class Line { Plain, Backslash, Single, Double, Comment };
    enum class Shell { Plain, Single, Double, Backtick, Substitution, Braces, Comment };

    struct Frame {
        Shell kind;
        int parentheses;  // open ( within a $(…)
    };

    void TakeInArgument(char c);
    void TakeInShell(char c);
    std::string ForShell(const std::string& value) const;
    std::string ForLine(const std::string& text) const;

    Line line_ = Line::Plain;
    bool lineEscape_ = false;  // a backslash inside the line's "…"
    std::vector<Frame> shell_;
    bool shellEscape_ = false;
    char shellPrevious_ = ' ';  // the argument's last character, a blank at its start
};

}  // namespace ExecQuoting
