#include "opener/DesktopApplication.h"

#include <gio/gdesktopappinfo.h>
#include <gio/gio.h>
#include <optional>

#include "opener/DesktopCommand.h"
#include "opener/DetachedProgram.h"
#include "opener/FileHead.h"
#include "opener/ProgramSearch.h"
#include "win32/ErrorCodes.h"
#include "win32/FullPath.h"

namespace DesktopApplication {
namespace {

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

std::string StringOf(GDesktopAppInfo* application, const char* key) {
    g_autofree gchar* value = g_desktop_app_info_get_string(application, key);
    return value != nullptr ? value : "";
}

// Starts application on the file at path (from the root), as its entry's
// command says, without waiting for it. The program is started directly, not
// through the desktop library's launcher, which would look for a session bus
// and may start one through a relative PATH entry.
bool Launch(GAppInfo* application, const std::string& path) {
    if (!G_IS_DESKTOP_APP_INFO(application)) {
        return false;
    }
    GDesktopAppInfo* desktop = G_DESKTOP_APP_INFO(application);
    const char* exec = g_app_info_get_commandline(application);
    const char* file = g_desktop_app_info_get_filename(desktop);
    if (exec == nullptr || g_desktop_app_info_get_boolean(desktop, "Terminal")) {
        return false;
    }
    g_autofree gchar* uri = g_filename_to_uri(path.c_str(), nullptr, nullptr);
    if (uri == nullptr) {
        return false;
    }
    const DesktopCommand::Entry entry{exec, g_app_info_get_name(application),
                                      StringOf(desktop, "Icon"), file != nullptr ? file : ""};
    const auto arguments = DesktopCommand::Arguments(entry, path, uri);
    if (!arguments) {
        return false;
    }
    const auto program = ProgramSearch::Find(arguments->front());
    const std::string folder = StringOf(desktop, "Path");
    return program &&
           DetachedProgram::Start(*program, *arguments, folder.empty() ? nullptr : folder.c_str());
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
        return head.error == ERROR_SEM_TIMEOUT ? SE_ERR_DDETIMEOUT
                                               : static_cast<HINSTANCE>(head.error);
    }
    const std::string type = ContentType(path, head.bytes);
    g_autoptr(GAppInfo) application = g_app_info_get_default_for_type(type.c_str(), FALSE);
    if (application == nullptr) {
        return SE_ERR_NOASSOC;
    }
    const auto fromRoot = FullPath::Of(path);
    if (!fromRoot || !Launch(application, *fromRoot)) {
        return SE_ERR_ASSOCINCOMPLETE;
    }
    return SHELL_STARTED;
}

}  // namespace DesktopApplication
