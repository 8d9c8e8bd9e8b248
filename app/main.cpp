#include "app/StartFolder.h"
#include "src/Unit1.h"

// The entry sequence: initialise, name the help file, enter the folder the
// command line names, create the main window and run the event loop, all
// inside one guard that shows an Exception and ends the program.
int main(int argc, char** argv) {
    TApplication application(argc, argv);
    try {
        Application->Initialize();
        Application->setHelpFile("Mrlv.hlp");
        EnterStartFolder(argc, argv);
        Application->CreateForm(Form1);
        Application->Run();
    } catch (const Exception& error) {
        Application->ShowException(error);
    }
    return 0;
}
