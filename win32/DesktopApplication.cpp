#include "win32/DesktopApplication.h"

#include <gio/gdesktopappinfo.h>
#include <gio/gio.h>
#include <sys/stat.h>
#include <unistd.h>

#include <csignal>

#include "win32/ErrorCodes.h"
#include "win32/FileHead.h"
#include "win32/ProgramSearch.h"

namespace DesktopApplication {
namespace {

constexpr HINSTANCE kStarted = 42;
static_assert(kStarted > SHELL_MAX_ERROR);

// The part of path that the desktop's name patterns are matched against:
// the file's name, or where that is not valid UTF-8, its extension alone
// (the only part a pattern of a non-UTF-8 name can match), or nothing.
std::string NameForPatterns(const std::string& path) {
    const auto slash = path.rfind('/');
    const std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    if (g_utf8_validate(name.data(), static_cast<gssize>(name.size()), nullptr)) {
        return name;
    }
    const auto dot = name.rfind('.');
    const std::string extension = dot == std::string::npos ? "" : name.substr(dot);
    return g_utf8_validate(extension.data(), static_cast<gssize>(extension.size()), nullptr)
               ? extension
               : "";
}

// The file's type as the desktop tells it, from its name and first bytes.
std::string ContentType(const std::string& path, const std::string& head) {
    const std::string name = NameForPatterns(path);
    g_autofree gchar* type =
        g_content_type_guess(name.empty() ? nullptr : name.c_str(),
                             reinterpret_cast<const guchar*>(head.data()), head.size(), nullptr);
    return type;
}

bool IsExecutableFile(const char* path) {
    struct stat facts {};
    return stat(path, &facts) == 0 && S_ISREG(facts.st_mode) && access(path, X_OK) == 0;
}

// Whether the program an application runs can be found without a relative
// PATH entry or a folder relative to the working directory.
bool CanStart(GAppInfo* application) {
    const char* program = g_app_info_get_executable(application);
    if (program == nullptr || *program == '\0') {
        return false;
    }
    if (program[0] == '/') {
        return IsExecutableFile(program);
    }
    return std::string_view(program).find('/') == std::string_view::npos &&
           ProgramSearch::OnPath(program).has_value();
}

// Runs in the started program's process before it starts: a session of its
// own (so that it outlives this program and a terminal's signals to it) and
// a clean signal state (the GUI toolkit may block or ignore signals that the
// program must not inherit). Only async-signal-safe calls.
void PrepareChild(gpointer) {
    setsid();
    sigset_t none;
    sigemptyset(&none);
    sigprocmask(SIG_SETMASK, &none, nullptr);
    struct sigaction standard {};
    standard.sa_handler = SIG_DFL;
    for (int signal = 1; signal < NSIG; ++signal) {
        sigaction(signal, &standard, nullptr);
    }
}

// Starts application on the file at path. GIO hands a file to the program
// as the path's bytes or as a file: URI that escapes them, as the
// application's entry asks, and reaps what it starts.
bool Launch(GAppInfo* application, const std::string& path) {
    g_autoptr(GAppLaunchContext) context = g_app_launch_context_new();
    g_app_launch_context_setenv(context, "PATH", ProgramSearch::AbsolutePath().c_str());
    g_autoptr(GFile) file = g_file_new_for_path(path.c_str());
    g_autofree gchar* uri = g_file_get_uri(file);
    GList uris{uri, nullptr, nullptr};
    g_autoptr(GError) error = nullptr;
    if (G_IS_DESKTOP_APP_INFO(application)) {
        return g_desktop_app_info_launch_uris_as_manager(
                   G_DESKTOP_APP_INFO(application), &uris, context, G_SPAWN_SEARCH_PATH,
                   PrepareChild, nullptr, nullptr, nullptr, &error) != FALSE;
    }
    return g_app_info_launch_uris(application, &uris, context, &error) != FALSE;
}

}  // namespace

bool AnyRegistered() {
    GList* applications = g_app_info_get_all();
    const bool any = applications != nullptr;
    g_list_free_full(applications, g_object_unref);
    return any;
}

HINSTANCE Open(const std::string& path) {
    const FileHead::Head head = FileHead::Read(path);
    if (head.error != 0) {
        return static_cast<HINSTANCE>(head.error);
    }
    const std::string type = ContentType(path, head.bytes);
    g_autoptr(GAppInfo) application = g_app_info_get_default_for_type(type.c_str(), FALSE);
    if (application == nullptr) {
        return SE_ERR_NOASSOC;
    }
    if (!CanStart(application) || !Launch(application, path)) {
        return SE_ERR_ASSOCINCOMPLETE;
    }
    return kStarted;
}

}  // namespace DesktopApplication
