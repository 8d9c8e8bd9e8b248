#pragma once

#include <string>
#include <vector>

// The names in a folder that the file-system panes show, sorted with the
// letters a to z taken as capitals. Names beginning with "." are hidden and
// left out. Symbolic links count as what they point to. The folder is read
// on a thread of its own within the answer time (see posix/AnswerWait.h):
// a folder that does not answer gives the names found by then.
struct FolderNames {
    std::vector<std::string> names;
    bool answered = true;
};

// The subfolders of folder.
FolderNames SubfolderNames(const std::string& folder);

// The regular files of folder; FIFOs, sockets, devices and dangling links
// are system entries and left out.
FolderNames RegularFileNames(const std::string& folder);
