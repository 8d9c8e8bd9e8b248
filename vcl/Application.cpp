#include "vcl/Application.h"

#include <QApplication>
#include <QWindow>

#include "helpviewer/Help.h"
#include "posix/AnswerWait.h"
#include "win32/MessageBox.h"

TApplication* Application = nullptr;

namespace {

// Qt's application with a last guard around event delivery: an exception
// that a stand-in did not already pass on reaches ShowException here, and
// the event loop goes on.
class GuardedApplication : public QApplication {
  public:
    using QApplication::QApplication;

    bool notify(QObject* receiver, QEvent* event) override {
        try {
            return QApplication::notify(receiver, event);
        } catch (const std::exception& error) {
            if (Application != nullptr) {
                Application->ShowException(error);
            }
            return false;
        }
    }
};

// After a modal box closes, the form it belongs to takes the focus back, and
// with it the control that had it, unless another shown window has it. Some
// desktops do this themselves; others, and Qt where no desktop does, leave
// the program without the focus, so that keys and shortcuts reach no
// control.
void GiveBackTheFocus(TForm* form) {
    const QWindow* focused = QGuiApplication::focusWindow();
    if (form != nullptr && form->isVisible() && (focused == nullptr || !focused->isVisible())) {
        form->activateWindow();
    }
}

}  // namespace

std::string ApplicationTitleFromPath(std::string_view path) {
    const std::size_t slash = path.find_last_of('/');
    std::string_view name = slash == std::string_view::npos ? path : path.substr(slash + 1);
    name = name.substr(0, name.find('.'));
    std::string title(name);
    for (std::size_t i = 1; i < title.size(); ++i) {
        if (title[i] >= 'A' && title[i] <= 'Z') {
            title[i] = static_cast<char>(title[i] + 0x20);
        }
    }
    return title;
}

TApplication::TApplication(int& argc, char** argv)
    : qtApplication_(std::make_unique<GuardedApplication>(argc, argv)) {
    QApplication::setQuitOnLastWindowClosed(false);
    Application = this;
    WhileWaitingForAnswer([] { Application->DrawPending(); });
}

TApplication::~TApplication() {
    WhileWaitingForAnswer(nullptr);
    for (const QPointer<TForm>& form : forms_) {
        delete form.data();
    }
    Application = nullptr;
}

void TApplication::Initialize() {}

std::string TApplication::Title() const {
    return ApplicationTitleFromPath(QCoreApplication::applicationFilePath().toStdString());
}

void TApplication::AdoptForm(TForm* form) {
    forms_.emplace_back(form);
    if (mainForm_ == nullptr) {
        mainForm_ = form;
        form->NotifyWhenClosed([this] { Terminate(); });
    }
    form->DoCreate();
}

void TApplication::Run() {
    if (mainForm_ == nullptr || terminated_) {
        return;
    }
    mainForm_->Show();
    QApplication::exec();
}

namespace {

// Refuses a request of the window system to close a window, as a disabled
// Exit refuses the user's: the window stays, and may be closed once the
// handler has ended.
class CloseRefusal : public QObject {
  protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() != QEvent::Close || !event->spontaneous()) {
            return false;
        }
        event->ignore();
        return true;
    }
};

}  // namespace

void TApplication::DrawPending() {
    CloseRefusal refusal;
    qtApplication_->installEventFilter(&refusal);
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    qtApplication_->removeEventFilter(&refusal);
}

void TApplication::Terminate() {
    terminated_ = true;
    QCoreApplication::exit(0);
}

void TApplication::ShowException(const std::exception& error) {
    const std::string text = std::string(error.what()) + ".";
    MessageBox(text.c_str(), Title().c_str(), MB_ICONERROR | MB_OK);
}

int TApplication::MessageBox(const char* text, const char* caption, int flags) {
    const int button = MessageBoxA(mainForm_.data(), text, caption, static_cast<UINT>(flags));
    GiveBackTheFocus(mainForm_.data());
    return button;
}

bool TApplication::HelpCommand(int command, ULONG_PTR data) {
    if (helpFile_.empty()) {
        return false;
    }
    return WinHelpA(mainForm_.data(), helpFile_.c_str(), static_cast<UINT>(command), data) != 0;
}
