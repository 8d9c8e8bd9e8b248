#include "app/SessionBus.h"

#include <sys/stat.h>

#include <cstdlib>
#include <string>

namespace {

// The user's own bus at the runtime folder, which the D-Bus libraries find
// there without an address.
bool RuntimeFolderHoldsABus() {
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    if (runtime == nullptr || *runtime != '/') {
        return false;
    }
    struct stat bus {};
    return stat((std::string(runtime) + "/bus").c_str(), &bus) == 0 && S_ISSOCK(bus.st_mode);
}

}  // namespace

void KeepSessionBusFromLaunching() {
    if (std::getenv("DBUS_SESSION_BUS_ADDRESS") != nullptr || RuntimeFolderHoldsABus()) {
        return;
    }
    setenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=/dev/null", 1);
}
