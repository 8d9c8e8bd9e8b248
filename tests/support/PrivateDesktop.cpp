/*
 * Points the XDG variables into a temporary folder and writes desktop entries and a mimeapps.list
 * there, so that the defaults the desktop finds come only from what the test registers.
 */
#include "tests/support/PrivateDesktop.h"

#include <unistd.h>

#include <cstdlib>

PrivateDesktop::PrivateDesktop() : defaults_("[Default Applications]\n") {
    const auto data = folder_.Folder("data");
    folder_.Folder("data/applications");
    // Links in the system's type database, so type lookups still work inside the private folder.
    folder_.Link("/usr/share/mime", "data/mime");
    const auto config = folder_.Folder("config");
    // The overwrite flag 1 replaces any value already set, for this process and the children it
    // starts later.
    setenv("XDG_DATA_HOME", folder_.Folder("home-data").c_str(), 1);
    setenv("XDG_CONFIG_HOME", config.c_str(), 1);
    setenv("XDG_DATA_DIRS", data.c_str(), 1);
    setenv("XDG_CONFIG_DIRS", config.c_str(), 1);
}

void PrivateDesktop::Register(const std::string& id, const std::string& command,
                              const std::vector<std::string>& types) {
    std::string entry =
        "[Desktop Entry]\nType=Application\nName=" + id + "\nExec=" + command + "\nMimeType=";
    for (const auto& type : types) {
        entry += type + ";";
        // defaults_ grows with each call and the whole list is written again every time, so
        // earlier registrations stay; Register("viewer", ..., {"image/png"}) adds
        // "image/png=viewer.desktop".
        defaults_ += type + "=" + id + ".desktop\n";
    }
    folder_.Write("data/applications/" + id + ".desktop", entry + "\n");
    folder_.Write("config/mimeapps.list", defaults_);
}
