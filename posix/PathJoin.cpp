/*
 * Joins folder and name with one slash: "/a/" or "/a" with "b" both give "/a/b".
 */
#include "posix/PathJoin.h"

std::string JoinPath(std::string_view folder, std::string_view name) {
    std::string path(folder);
    if (path.empty() || path.back() != '/') {
        path.push_back('/');
    }
    path.append(name);
    return path;
}
