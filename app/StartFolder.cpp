/*
 * Enters the start folder; on failure, errno's error is shown and the working directory stays
 * unchanged.
 */
#include "app/StartFolder.h"

#include <cerrno>

#include "vcl/Application.h"
#include "vcl/Exception.h"
#include "win32/WorkingDirectory.h"

void EnterStartFolder(const std::string& folder) {
    if (SetCurrentDirectoryA(folder.c_str()) == 0) {
        Application->ShowException(EInOutError::FromErrno(errno));
    }
}
