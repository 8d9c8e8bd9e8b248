#pragma once

#include <cstdio>
#include <string>

// A name that a shell would read as commands, quotes, escapes or options if
// it reached the shell unquoted.
struct HostileName {
    const char* label;
    std::string name;
    bool quotesOrBackslashes = false;  // holds a double quote or a backslash
};

inline const HostileName kHostileNames[] = {
    {"Semicolons", "x;touch INJECTED;.jpg"},
    {"SemicolonsWithoutBlanks", "x;touch${IFS}INJECTED;.jpg"},
    {"CommandSubstitution", "$(touch INJECTED).jpg"},
    {"Backticks", "`touch INJECTED`.jpg"},
    {"SingleQuotes", "it's ';touch INJECTED;'.jpg"},
    {"BothQuotes", "it's \"both\" ';touch INJECTED;'.jpg", true},
    {"Backslashes", "back\\slash \\$x \\\\\" \\'.jpg", true},
    {"Newlines", "new\ntouch INJECTED\n#.jpg"},
    {"LeadingDash", "-n.jpg"},
    {"NoEncoding", "\xff\xfe\x80 %f %%.jpg"},
};

// The URI of path as the desktop writes one: every byte but the letters,
// digits, / and the marks a path may keep escaped.
inline std::string UriOf(const std::string& path) {
    static const std::string kept =
        "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-._~!$&'()*+,;=:@/";
    std::string uri = "file://";
    for (const char c : path) {
        if (kept.find(c) != std::string::npos) {
            uri += c;
        } else {
            char escaped[4];
            std::snprintf(escaped, sizeof escaped, "%%%02X", static_cast<unsigned char>(c));
            uri += escaped;
        }
    }
    return uri;
}
