#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "win32/Win32Types.h"

// Full paths against the working directory, as bytes.
namespace FullPath {

// The working directory joined with name, or name itself when it begins
// with "/". Nothing is folded: with symbolic links, "a/../b" need not be
// "b". None when name is empty or the working directory cannot be read.
std::optional<std::string> Of(std::string_view name);

}  // namespace FullPath

// The full path of fileName: the working directory joined with the name (a
// name that begins with "/" stays as it is), byte for byte. Returns the
// length written without the zero byte; when buffer cannot hold the path and
// its zero byte, the size that it needs including the zero byte, leaving the
// buffer alone; 0 when the path cannot be formed. filePart, when not null,
// receives the position of the last path component within buffer.
DWORD GetFullPathNameA(LPCSTR fileName, DWORD bufferLength, LPSTR buffer, LPSTR* filePart);
