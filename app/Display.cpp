#include "app/Display.h"

#include <string_view>

namespace {

bool Set(const char* value) {
    return value != nullptr && *value != '\0';
}

// The X platform and the Wayland ones ("wayland", "wayland-egl"...), the
// ones that need a display server; a platform may carry options after ":".
bool NeedsDisplayServer(std::string_view platform) {
    const std::string_view name = platform.substr(0, platform.find(':'));
    return name == "xcb" || name.starts_with("wayland");
}

}  // namespace

bool DisplayReachable(const std::function<const char*(const char*)>& variable) {
    if (Set(variable("DISPLAY")) || Set(variable("WAYLAND_DISPLAY"))) {
        return true;
    }
    const char* chosen = variable("QT_QPA_PLATFORM");
    if (!Set(chosen)) {
        return false;
    }
    // A list separated by ";" is tried in its order: one platform without a
    // display server among them may start.
    std::string_view platforms = chosen;
    while (!platforms.empty()) {
        const std::size_t end = platforms.find(';');
        const std::string_view platform = platforms.substr(0, end);
        if (!platform.empty() && !NeedsDisplayServer(platform)) {
            return true;
        }
        platforms = end == std::string_view::npos ? std::string_view{} : platforms.substr(end + 1);
    }
    return false;
}
