#include "helpviewer/Help.h"

#include <utility>

#include "helpviewer/HelpFileSearch.h"
#include "helpviewer/HelpViewer.h"
#include "win32/TestReplacement.h"

using WinHelpFunction = std::function<BOOL(HWND, LPCSTR, UINT, ULONG_PTR)>;

void SetWinHelpForTesting(WinHelpFunction replacement) {
    TestReplacement<WinHelpFunction>() = std::move(replacement);
}

// The help file shows as a whole, so the topic data has nothing to select.
BOOL WinHelpA(HWND owner, LPCSTR helpFile, UINT command, ULONG_PTR data) {
    if (const auto& replacement = TestReplacement<WinHelpFunction>()) {
        return replacement(owner, helpFile, command, data);
    }
    if (command != HELP_CONTENTS || helpFile == nullptr || *helpFile == '\0') {
        return 0;
    }
    return HelpViewer::ShowContents(owner, helpFile, HelpFileSearch::ProgramFolders());
}
