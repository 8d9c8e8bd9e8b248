/*
 * Translates a POSIX errno value into the system's error code, folding related values into one
 * code: ENOTDIR and ENAMETOOLONG both become ERROR_PATH_NOT_FOUND.
 */
#include "win32/ErrorCodes.h"

#include <cerrno>

#include "posix/AnswerWait.h"

DWORD ErrorCodeFromErrno(int errnum) {
    switch (errnum) {
        case ENOENT:
            return ERROR_FILE_NOT_FOUND;
        case ENOTDIR:
        case ENAMETOOLONG:
            return ERROR_PATH_NOT_FOUND;
        case EMFILE:
        case ENFILE:
            return ERROR_TOO_MANY_OPEN_FILES;
        case EACCES:
        case EPERM:
            return ERROR_ACCESS_DENIED;
        case ENOSPC:
            return ERROR_DISK_FULL;
        case kCallDidNotAnswer:
            return ERROR_SEM_TIMEOUT;
        default:
            // Any value not listed, 0 included, gives 0.
            return 0;
    }
}
