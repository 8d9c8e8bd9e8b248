#include <cstdio>
#include <optional>
#include <utility>

#include "app/CommandLine.h"
#include "app/SessionBus.h"
#include "app/StartFolder.h"
#include "app/ToolkitStart.h"
#include "cli/ProgramEnd.h"
#include "src/Unit1.h"

// The entry sequence: read the command line and answer what needs no window;
// keep a session bus from being launched where there is none; start the
// toolkit, ending with a line of its own when the display it was given
// cannot be reached; then initialise, name the help file, enter the folder
// the command line names, create the main window and run the event loop,
// all inside one guard that shows an Exception and ends the program. The
// toolkit is given the program's name only, so it never takes one of the
// user's arguments for an option of its own. A scan's call left hanging
// never keeps the program from ending (EndProgram).
int main(int argc, char** argv) {
    WindowOptions options;
    if (const std::optional<int> status =
            AnswerWithoutWindow(argc, argv, stdout, stderr, options)) {
        return *status;
    }
    KeepSessionBusFromLaunching();
    int toolkitArgc = 1;
    char* toolkitArgv[] = {argv[0], nullptr};
    std::optional<ToolkitStart> starting(std::in_place);
    TApplication application(toolkitArgc, toolkitArgv);
    starting.reset();
    try {
        Application->Initialize();
        Application->setHelpFile("Mrlv.hlp");
        if (options.folder) {
            EnterStartFolder(*options.folder);
        }
        Application->CreateForm(Form1);
        Application->Run();
    } catch (const Exception& error) {
        Application->ShowException(error);
    }
    return EndProgram(0);
}
