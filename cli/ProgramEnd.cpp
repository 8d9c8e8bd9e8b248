/*
 * Flushes the standard streams, then returns the status, or exits at once while calls stay
 * unanswered.
 */
#include "cli/ProgramEnd.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>

#include "posix/AnswerWait.h"

int EndProgram(int status) {
    std::fflush(stdout);
    std::fflush(stderr);
    if (CallsLeftUnanswered() > 0) {
        ::close(STDOUT_FILENO);
        ::close(STDERR_FILENO);
        std::_Exit(status);
    }
    return status;
}
