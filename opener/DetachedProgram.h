#pragma once

#include <functional>
#include <string>
#include <vector>

#include "win32/Win32Types.h"

// Starting a program that runs on its own, apart from this one.
namespace DetachedProgram {

// Starts the program at the full path program with arguments (the first
// being the program's own name) in the folder directory (null, "" or ".":
// the working directory), and returns without waiting for it: true once it
// was started. It runs in a session of its own (so that it outlives this
// program and a terminal's signals to it), with a clean signal state (the GUI
// toolkit may block or ignore signals that it must not inherit) and with
// this program's environment but PATH cut down to its absolute entries, so
// that it too finds no program in the folder being browsed. It is reaped
// when it ends; whenEnded, when given, is then called with its wait status
// (as waitpid gives it) from the event loop of the thread that started it,
// never sooner, so that the caller does not wait for the program. Without
// an event loop (no application object), whenEnded is never called.
using WhenEnded = std::function<void(int status)>;
bool Start(const std::string& program, const std::vector<std::string>& arguments, LPCSTR directory,
           WhenEnded whenEnded = {});

}  // namespace DetachedProgram
