#pragma once

#include <map>
#include <string>

// Every entry under root, root itself included, not following links, with
// what any change to it would alter: type and mode, size, link target, and
// the times of the last change of its content and of its status. Reading a
// file changes none of these.
std::map<std::string, std::string> SnapshotTree(const std::string& root);
