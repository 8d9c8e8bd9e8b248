#include "opener/DesktopCommand.h"

#include <glib.h>

#include <string_view>

#include "opener/ExecQuoting.h"

namespace DesktopCommand {
namespace {

// The text a field code stands for, before it is quoted; none for the
// deprecated and unknown codes, which stand for nothing at all.
std::optional<std::string> FieldText(char c, const Entry& entry, const std::string& path,
                                     const std::string& uri) {
    switch (c) {
        case 'f':
        case 'F':
            return path;
        case 'u':
        case 'U':
            return uri;
        case 'i':
            return entry.icon;
        case 'c':
            return entry.name;
        case 'k':
            return entry.file;
        default:
            return std::nullopt;
    }
}

// Adds what the field code c stands for to line at its end, quoted for
// where it stands; false where nothing can be put there safely.
bool AppendField(char c, const Entry& entry, const std::string& path, const std::string& uri,
                 ExecQuoting::LineState& state, std::string& line) {
    if (c == '%') {
        state.Append(line, '%');
        return true;
    }
    const auto text = FieldText(c, entry, path, uri);
    if (!text || (c == 'i' && text->empty())) {
        return true;
    }
    if (c == 'i') {
        state.Append(line, "--icon ");
    }
    const auto quoted = state.Quoted(*text);
    if (!quoted) {
        return false;
    }
    state.Append(line, *quoted);
    return true;
}

// The Exec line with every field code replaced by its text, quoted where it
// stands; none where a code stands where no text can be put safely.
std::optional<std::string> Expanded(const Entry& entry, const std::string& path,
                                    const std::string& uri) {
    ExecQuoting::LineState state;
    std::string line;
    const std::string& exec = entry.exec;
    for (std::size_t i = 0; i < exec.size(); ++i) {
        if (exec[i] != '%' || i + 1 == exec.size()) {
            state.Append(line, exec[i]);
        } else if (!AppendField(exec[++i], entry, path, uri, state, line)) {
            return std::nullopt;
        }
    }
    return line;
}

// The line split into arguments; none when it cannot be split or is empty.
std::optional<std::vector<std::string>> Split(const std::string& line) {
    gint count = 0;
    gchar** split = nullptr;
    if (!g_shell_parse_argv(line.c_str(), &count, &split, nullptr)) {
        return std::nullopt;
    }
    std::vector<std::string> arguments(split, split + count);
    g_strfreev(split);
    return arguments;
}

}  // namespace

std::optional<std::vector<std::string>> Arguments(const Entry& entry, const std::string& path,
                                                  const std::string& uri) {
    // The program itself is named as it stands: a field code there could make
    // the opened file, or anything else, the program.
    const auto unexpanded = Split(entry.exec);
    if (!unexpanded || unexpanded->front().find('%') != std::string::npos) {
        return std::nullopt;
    }
    const auto line = Expanded(entry, path, uri);
    if (!line) {
        return std::nullopt;
    }
    return Split(*line);
}

}  // namespace DesktopCommand
