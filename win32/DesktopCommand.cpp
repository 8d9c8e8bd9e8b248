#include "win32/DesktopCommand.h"

#include <glib.h>

#include <string_view>

namespace DesktopCommand {
namespace {

// The field code c within an argument replaced by its text.
std::string FieldText(char c, const Entry& entry, const std::string& path, const std::string& uri) {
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
        case '%':
            return "%";
        default:
            return "";
    }
}

// One argument with its field codes replaced; none when only codes that
// stand for nothing made it up.
std::optional<std::string> Expanded(const std::string& argument, const Entry& entry,
                                    const std::string& path, const std::string& uri) {
    std::string text;
    bool hadCode = false;
    for (std::size_t i = 0; i < argument.size(); ++i) {
        if (argument[i] == '%' && i + 1 < argument.size()) {
            text += FieldText(argument[++i], entry, path, uri);
            hadCode = true;
        } else {
            text += argument[i];
        }
    }
    if (hadCode && text.empty()) {
        return std::nullopt;
    }
    return text;
}

}  // namespace

std::optional<std::vector<std::string>> Arguments(const Entry& entry, const std::string& path,
                                                  const std::string& uri) {
    gint count = 0;
    gchar** split = nullptr;
    if (!g_shell_parse_argv(entry.exec.c_str(), &count, &split, nullptr)) {
        return std::nullopt;
    }
    // The program itself is named as it stands: a field code there could make
    // the opened file, or anything else, the program.
    if (count == 0 || std::string_view(split[0]).find('%') != std::string_view::npos) {
        g_strfreev(split);
        return std::nullopt;
    }
    std::vector<std::string> arguments;
    for (gint i = 0; i < count; ++i) {
        const std::string argument = split[i];
        if (argument == "%i") {
            if (!entry.icon.empty()) {
                arguments.insert(arguments.end(), {"--icon", entry.icon});
            }
        } else if (auto text = Expanded(argument, entry, path, uri)) {
            arguments.push_back(std::move(*text));
        }
    }
    g_strfreev(split);
    return arguments;
}

}  // namespace DesktopCommand
