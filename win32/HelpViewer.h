#pragma once

#include <string>
#include <vector>

#include "win32/Win32Types.h"

// The help viewer's work once a contents request has come in.
namespace HelpViewer {

// Finds helpFile in the working directory or in folders (see HelpFileSearch) and hands it to
// ShellExecuteA with the verb "open"; when there is none, shows the missing-file note. Returns 1
// when the file was handed over, 0 otherwise.
BOOL ShowContents(LPCSTR helpFile, const std::vector<std::string>& folders);

}  // namespace HelpViewer
