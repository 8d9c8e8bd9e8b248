#pragma once

#include <QPointer>
#include <exception>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "vcl/Form.h"
#include "win32/Win32Types.h"

class QApplication;

// The application object: start-up, the event loop, message boxes, the
// help command and the display of exceptions. One exists per program, made
// first thing in main from the program's arguments; Application points to it.
class TApplication {
  public:
    TApplication(int& argc, char** argv);
    ~TApplication();
    TApplication(const TApplication&) = delete;
    TApplication& operator=(const TApplication&) = delete;

    void Initialize();

    void setHelpFile(const std::string& helpFile) { helpFile_ = helpFile; }

    // The executable's file name without its folder and without anything
    // from its first "." on, its first letter as it is and the rest in
    // lower case.
    std::string Title() const;

    // Constructs a T into reference. When the construction fails, reference
    // is null and the exception goes on to the caller. The first form made
    // so becomes the main form, whose closing ends the event loop; the
    // application owns and destroys them.
    template <class T>
    void CreateForm(T*& reference) {
        reference = nullptr;
        T* form = new T();
        reference = form;
        AdoptForm(form);
    }

    // Shows the main form and dispatches events until Terminate.
    void Run();
    // Ends the event loop once the current event is handled.
    void Terminate();

    // Handles the events that draw and lay out the windows, from inside a
    // handler that runs long, and leaves keys, clicks and the window
    // system's requests to close a window unhandled: the windows never look
    // frozen, and no other handler runs inside this one.
    void DrawPending();

    // The error box: the message followed by ".", captioned with Title(),
    // with the stop icon and one OK button, modal. Every exception that
    // escapes an event handler is shown here.
    void ShowException(const std::exception& error);

    // A modal box owned by the main form; returns the button that closed it.
    // The main form then has the focus again, on the control that had it.
    int MessageBox(const char* text, const char* caption, int flags);

    // Hands a command for HelpFile to the help viewer, with the main form as
    // owner; false when there is no help file or the viewer failed.
    bool HelpCommand(int command, ULONG_PTR data);

  private:
    void AdoptForm(TForm* form);

    std::unique_ptr<QApplication> qtApplication_;
    std::string helpFile_;
    QPointer<TForm> mainForm_;
    std::vector<QPointer<TForm>> forms_;
    bool terminated_ = false;
};

extern TApplication* Application;

// The title rule of TApplication::Title for an executable's path.
std::string ApplicationTitleFromPath(std::string_view path);
