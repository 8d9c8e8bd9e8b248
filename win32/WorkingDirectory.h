#pragma once

#include <string>

#include "win32/Win32Types.h"

// The working directory's absolute path, as bytes and of any length; empty
// when it cannot be read (its folder was removed).
std::string WorkingDirectoryPath();

// Makes pathName the process's working directory. Returns nonzero on success. On failure returns 0,
// leaves the working directory as it was and keeps the reason in errno
// (kCallDidNotAnswer where the folder's file system did not answer in time).
// On success the folder is also remembered as its volume's current folder.
BOOL SetCurrentDirectoryA(LPCSTR pathName);

// The folder the system keeps as current for a volume (named by its root):
// the working directory when it lies on that volume, else the folder last
// entered there, else the volume's root.
std::string CurrentFolderOfVolume(const std::string& root);
