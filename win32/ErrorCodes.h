#pragma once

#include "win32/Win32Types.h"

// The system's error codes for a failed file or folder operation.
constexpr DWORD ERROR_FILE_NOT_FOUND = 2;
constexpr DWORD ERROR_PATH_NOT_FOUND = 3;
constexpr DWORD ERROR_TOO_MANY_OPEN_FILES = 4;
constexpr DWORD ERROR_ACCESS_DENIED = 5;
constexpr DWORD ERROR_DISK_FULL = 101;
constexpr DWORD ERROR_SEM_TIMEOUT = 121;

// ShellExecuteA's results: a value above SHELL_MAX_ERROR when the program was
// started, else the reason it was not (ERROR_FILE_NOT_FOUND among them).
constexpr HINSTANCE SHELL_MAX_ERROR = 32;
constexpr HINSTANCE SHELL_OUT_OF_RESOURCES = 0;
constexpr HINSTANCE SE_ERR_ASSOCINCOMPLETE = 27;
// The request timed out: the file's share did not answer in time.
constexpr HINSTANCE SE_ERR_DDETIMEOUT = 28;
constexpr HINSTANCE SE_ERR_NOASSOC = 31;

// What the stand-in's openers return once they have started a program.
constexpr HINSTANCE SHELL_STARTED = 42;
static_assert(SHELL_STARTED > SHELL_MAX_ERROR);

// The code with the same meaning as a POSIX errno value, or 0 when no code
// has that meaning.
DWORD ErrorCodeFromErrno(int errnum);
