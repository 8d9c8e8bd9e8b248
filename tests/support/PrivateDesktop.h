#pragma once

#include <string>
#include <vector>

#include "tests/support/TempFolder.h"

// A desktop of the test's own: the XDG folders point into a temporary folder,
// so that the applications and defaults the desktop registers are only the
// ones the test puts there. The file types themselves still come from the
// system's type database. Must be made before anything reads those folders.
class PrivateDesktop {
  public:
    PrivateDesktop();

    // Registers an application called id (a .desktop entry running command)
    // as the default for each of types.
    void Register(const std::string& id, const std::string& command,
                  const std::vector<std::string>& types);

    const TempFolder& Folder() const { return folder_; }

  private:
    TempFolder folder_;
    std::string defaults_;
};
