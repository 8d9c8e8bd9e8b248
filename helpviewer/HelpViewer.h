#pragma once

#include <string>
#include <vector>

#include "win32/Win32Types.h"

// The help viewer's work once a contents request has come in.
namespace HelpViewer {

// Finds helpFile in folders, and nowhere else (see HelpFileSearch), and
// shows it in the help window with owner (a widget, or null) as its owner;
// when there is none, or it cannot be read as a regular file or is too
// large to show, shows the missing-file note. Returns 1 when the page was shown, 0
// otherwise. Shows nothing when the program has no widget application.
BOOL ShowContents(HWND owner, LPCSTR helpFile, const std::vector<std::string>& folders);

}  // namespace HelpViewer
