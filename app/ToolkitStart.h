#pragma once

#include <QString>
#include <QtGlobal>
#include <string>
#include <vector>

// Watches the toolkit while it starts and connects to the display. A display
// that is named but cannot be reached (no server behind DISPLAY, a stale
// WAYLAND_DISPLAY) makes the toolkit end in an abort after messages of its
// own; here it ends the program instead with the one line that says there is
// no display, and status 1. The toolkit's other messages meanwhile are held
// back, and once it has started they go out as they would have.
class ToolkitStart {
  public:
    ToolkitStart();
    // The toolkit has started: its messages go to where they went before.
    ~ToolkitStart();
    ToolkitStart(const ToolkitStart&) = delete;
    ToolkitStart& operator=(const ToolkitStart&) = delete;

  private:
    static void Hold(QtMsgType type, const QMessageLogContext& context, const QString& message);

    // One message held back, with the context it came with.
    struct Held {
        QtMsgType type;
        std::string file, function, category;
        int line;
        QString message;
    };
    static std::vector<Held> held_;
    static QtMessageHandler previous_;
};
