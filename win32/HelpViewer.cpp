/*
 * Answers WinHelpA: a test replacement, once set, takes every call. Otherwise only HELP_CONTENTS
 * with a non-empty name is served, by searching the program's folders and then the working
 * directory and opening the file found with ShellExecuteA.
 */
#include "win32/HelpViewer.h"

#include <utility>

#include "win32/ErrorCodes.h"
#include "win32/Help.h"
#include "win32/HelpFileSearch.h"
#include "win32/MissingHelpNote.h"
#include "win32/Shell.h"

namespace {

constexpr BOOL kShown = 1;
constexpr BOOL kNotShown = 0;

using WinHelpFunction = std::function<BOOL(HWND, LPCSTR, UINT, ULONG_PTR)>;

WinHelpFunction& Replacement() {
    // Built on first use and empty until a test sets one; an empty function lets the real viewer
    // run.
    static WinHelpFunction replacement;
    return replacement;
}

}  // namespace

namespace HelpViewer {

BOOL ShowContents(LPCSTR helpFile, const std::vector<std::string>& folders) {
    const auto found = HelpFileSearch::Find(helpFile, folders);
    if (!found) {
        MissingHelpNote::Show(helpFile);
        return kNotShown;
    }
    const auto result = ShellExecuteA(nullptr, "open", found->c_str(), nullptr, ".", SW_SHOWNORMAL);
    // ShellExecuteA reports success as a value above SHELL_MAX_ERROR; any error code counts as not
    // shown.
    return result > SHELL_MAX_ERROR ? kShown : kNotShown;
}

}  // namespace HelpViewer

void SetWinHelpForTesting(WinHelpFunction replacement) {
    Replacement() = std::move(replacement);
}

// The help file opens as a whole, so the topic data has nothing to select.
BOOL WinHelpA(HWND owner, LPCSTR helpFile, UINT command, ULONG_PTR data) {
    if (const auto& replacement = Replacement()) {
        return replacement(owner, helpFile, command, data);
    }
    if (command != HELP_CONTENTS || helpFile == nullptr || *helpFile == '\0') {
        return kNotShown;
    }
    return HelpViewer::ShowContents(helpFile, HelpFileSearch::ProgramFolders());
}
