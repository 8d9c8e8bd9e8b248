#pragma once

#include <string>

// Enters folder, so that the window opens there as if the program had been
// started in it. A folder that cannot be entered is shown in the error box,
// as the panes show it, and the window opens on the working directory as it
// was.
void EnterStartFolder(const std::string& folder);
