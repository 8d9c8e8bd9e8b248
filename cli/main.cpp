// morelle-scan: the window's scan without the window. Surveys one folder
// and prints its rows on standard output.
#include <cstdio>

#include "cli/ProgramEnd.h"
#include "cli/ScanCommand.h"

int main(int argc, char** argv) {
    return EndProgram(RunScanCommand(argc, argv, stdout, stderr));
}
