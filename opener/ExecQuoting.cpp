/*
 * Quotes a value so that, put into a desktop Exec line where the line has reached, it comes out as
 * exactly that value. LineState reads the line one character at a time through Append and tracks
 * the line's own quoting in line_. Characters inside the line's quotes also go to TakeInShell,
 * which keeps a stack of shell frames (quotes, backticks, $(…), ${…}, comments) for how a shell
 * would read that argument. Quoted wraps the value first for the innermost shell frame (ForShell),
 * then for the line's open quote (ForLine).
 */
#include "opener/ExecQuoting.h"

#include <glib.h>

#include <string_view>

namespace ExecQuoting {
namespace {

// g_shell_quote returns a newly allocated string; g_autofree frees it once it is copied into the
// returned std::string.
std::string ShellQuoted(const std::string& text) {
    g_autofree gchar* quoted = g_shell_quote(text.c_str());
    return quoted;
}

// text with a backslash before each of the characters in special.
std::string Escaped(const std::string& text, std::string_view special) {
    std::string escaped;
    for (const char c : text) {
        if (special.find(c) != std::string_view::npos) {
            escaped += '\\';
        }
        escaped += c;
    }
    return escaped;
}

// text inside '…': each ' closes the quote, stands escaped, and reopens it.
std::string InsideSingleQuotes(const std::string& text) {
    // For example, it's becomes it'\''s.
    std::string quoted;
    for (const char c : text) {
        quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    }
    return quoted;
}

// The characters after which a shell's # starts a comment.
bool StartsAWord(char previous) {
    return std::string_view(" \t\n;&|()<>").find(previous) != std::string_view::npos;
}

}  // namespace

// The stack starts with one Plain frame, which pop never removes, so back() and the walk in
// ForShell always have a frame.
LineState::LineState() : shell_{{Shell::Plain, 0}} {}

void LineState::Append(std::string& line, const std::string& text) {
    for (const char c : text) {
        Append(line, c);
    }
}

void LineState::Append(std::string& line, char c) {
    // Taken before c is added: a # starts a line comment only at the line's start or after a space
    // or newline.
    const bool firstOrAfterBlank = line.empty() || line.back() == ' ' || line.back() == '\n';
    line += c;
    switch (line_) {
        case Line::Backslash:
            line_ = Line::Plain;
            // An escaped newline is not handed to the shell state; any other escaped character is,
            // as a plain one.
            if (c != '\n') {
                TakeInShell(c);
            }
            return;
        case Line::Comment:
            if (c == '\n') {
                line_ = Line::Plain;
            }
            return;
        case Line::Single:
            if (c == '\'') {
                line_ = Line::Plain;
            } else {
                TakeInShell(c);
            }
            return;
        case Line::Double:
            if (lineEscape_) {
                lineEscape_ = false;
                // Inside the line's double quotes a backslash escapes only these characters;
                // before any other it stays in the argument, so the shell sees it too.
                if (std::string_view("\"\\`$\n").find(c) == std::string_view::npos) {
                    TakeInShell('\\');
                }
                TakeInShell(c);
            } else if (c == '\\') {
                lineEscape_ = true;
            } else if (c == '"') {
                line_ = Line::Plain;
            } else {
                TakeInShell(c);
            }
            return;
        case Line::Plain:
            // A blank ends the argument, so the shell state starts afresh for the next one.
            if (c == ' ' || c == '\t' || c == '\n') {
                shell_ = {{Shell::Plain, 0}};
                shellEscape_ = false;
                shellPrevious_ = ' ';
            } else if (c == '\'') {
                line_ = Line::Single;
            } else if (c == '"') {
                line_ = Line::Double;
            } else if (c == '\\') {
                line_ = Line::Backslash;
            } else if (c == '#' && firstOrAfterBlank) {
                line_ = Line::Comment;
            } else {
                TakeInShell(c);
            }
            return;
    }
}

void LineState::TakeInShell(char c) {
    const char previous = shellPrevious_;
    // The escaped character counts for nothing, and previous becomes '\0' so that a following ( or
    // # is not taken as after $ or after a blank.
    if (shellEscape_) {
        shellEscape_ = false;
        shellPrevious_ = '\0';
        return;
    }
    shellPrevious_ = c;
    Frame& top = shell_.back();
    const auto push = [this](Shell kind) { shell_.push_back({kind, 0}); };
    const auto pop = [this] {
        if (shell_.size() > 1) {
            shell_.pop_back();
        }
    };
    const bool dollar = previous == '$';
    switch (top.kind) {
        case Shell::Single:
            if (c == '\'') {
                pop();
            }
            return;
        case Shell::Comment:
            if (c == '\n') {
                pop();
            }
            return;
        case Shell::Double:
            if (c == '\\') {
                shellEscape_ = true;
            } else if (c == '"') {
                pop();
            } else if (c == '`') {
                push(Shell::Backtick);
            } else if (dollar && (c == '(' || c == '{')) {
                push(c == '(' ? Shell::Substitution : Shell::Braces);
            }
            return;
        case Shell::Plain:
        case Shell::Backtick:
        case Shell::Substitution:
        case Shell::Braces:
            if (c == '\\') {
                shellEscape_ = true;
            } else if (c == '\'' || c == '"') {
                push(c == '\'' ? Shell::Single : Shell::Double);
            } else if (c == '`') {
                top.kind == Shell::Backtick ? pop() : push(Shell::Backtick);
            } else if (dollar && (c == '(' || c == '{')) {
                push(c == '(' ? Shell::Substitution : Shell::Braces);
            } else if (c == '#' && top.kind != Shell::Braces && StartsAWord(previous)) {
                push(Shell::Comment);
            } else if (c == '(' && top.kind == Shell::Substitution) {
                ++top.parentheses;
            } else if ((c == ')' && top.kind == Shell::Substitution && top.parentheses-- == 0) ||
                       (c == '}' && top.kind == Shell::Braces)) {
                pop();
            }
            return;
    }
}

// value as the shell reads it where the argument stands: inside ${…} as
// the quotes or the substitution around it do, with its } escaped too.
std::string LineState::ForShell(const std::string& value) const {
    // Braces frames are skipped to the quotes or substitution around them; the bottom Plain frame
    // stops the loop.
    auto frame = shell_.rbegin();
    while (frame->kind == Shell::Braces) {
        ++frame;
    }
    const bool inBraces = frame != shell_.rbegin();
    switch (frame->kind) {
        case Shell::Comment:
            return "";
        case Shell::Single:
            return InsideSingleQuotes(value);
        case Shell::Double:
            return Escaped(value, inBraces ? "\\\"$`}" : "\\\"$`");
        case Shell::Backtick:
            // Inside backticks the shell removes one level of backslashes first, so the quoted
            // value gets its backslashes, $ and ` escaped once more.
            return Escaped(ShellQuoted(value), "\\$`");
        default:
            return ShellQuoted(value);
    }
}

// text as the line's own quotes, open here, carry it.
std::string LineState::ForLine(const std::string& text) const {
    // In the line's double quotes the line parser drops a backslash before these four characters,
    // so they are escaped; single quotes allow no escape, so the quote is closed, the text quoted
    // as a word of its own, and the quote reopened.
    if (line_ != Line::Single) {
        return Escaped(text, "\\\"$`");
    }
    std::string quoted(1, '\'');
    quoted += ShellQuoted(text);
    quoted += '\'';
    return quoted;
}

std::optional<std::string> LineState::Quoted(const std::string& value) const {
    switch (line_) {
        case Line::Comment:
            return "";
        case Line::Backslash:
            return std::nullopt;
        case Line::Plain:
            return ShellQuoted(value);
        case Line::Single:
        case Line::Double:
            break;
    }
    // A pending shell backslash would swallow the value's first character, so nothing can be put
    // here.
    if (shellEscape_) {
        return std::nullopt;
    }
    return ForLine(ForShell(value));
}

}  // namespace ExecQuoting
