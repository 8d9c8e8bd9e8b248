#include "app/StartFolder.h"

#include <cerrno>

#include "vcl/Application.h"
#include "vcl/Exception.h"
#include "win32/WorkingDirectory.h"

void EnterStartFolder(int argc, char** argv) {
    if (argc < 2) {
        return;
    }
    if (SetCurrentDirectoryA(argv[1]) == 0) {
        Application->ShowException(EInOutError::FromErrno(errno));
    }
}
