#include "app/ToolkitStart.h"

#include <cstdio>
#include <cstdlib>

#include "app/CommandLine.h"

std::vector<ToolkitStart::Held> ToolkitStart::held_;
QtMessageHandler ToolkitStart::previous_ = nullptr;

ToolkitStart::ToolkitStart() {
    previous_ = qInstallMessageHandler(&ToolkitStart::Hold);
}

ToolkitStart::~ToolkitStart() {
    qInstallMessageHandler(previous_);
    for (const Held& message : held_) {
        const QMessageLogContext context(message.file.c_str(), message.line,
                                         message.function.c_str(), message.category.c_str());
        qt_message_output(message.type, context, message.message);
    }
    held_.clear();
}

namespace {

std::string Copy(const char* text) {
    return text != nullptr ? text : "";
}

}  // namespace

// A fatal message while the toolkit starts is its platform failing to start
// on the display it was given: the abort that would follow is replaced by
// the line and the status of a missing display, and what it said before is
// dropped with it.
void ToolkitStart::Hold(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    if (type == QtFatalMsg) {
        std::_Exit(ReportNoDisplay(stderr,
                                   "the display that DISPLAY or WAYLAND_DISPLAY names "
                                   "cannot be reached"));
    }
    held_.push_back({type, Copy(context.file), Copy(context.function), Copy(context.category),
                     context.line, message});
}
