/*
 * Builds and drives the single help window, whose tool bar actions call Back and Forward on the
 * HelpPage below it. The page's moved callback keeps the actions' enabled state in step. Show
 * keeps the one window in a static guarded pointer, makes it on first use and reloads it only for
 * a different path. PlaceBeside sizes and moves a new window against the owner's frame before it
 * first shows.
 */
#include "helpviewer/HelpWindow.h"

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QKeyEvent>
#include <QPointer>
#include <QScreen>
#include <QStyle>
#include <QToolBar>
#include <QVBoxLayout>
#include <memory>

#include "helpviewer/HelpPage.h"
#include "win32/WindowPlacement.h"

namespace {

constexpr QSize kFirstSize(600, 480);

QString NameOf(const std::string& path) {
    // For a bare name rfind gives npos, and npos + 1 wraps to 0, so the whole string is taken;
    // "/a/b.html" gives "b.html".
    return QFile::decodeName(QByteArray::fromStdString(path.substr(path.rfind('/') + 1)));
}

// On Wayland the compositor places every window and ignores a program's move.
bool ProgramPlacesWindows() {
    return !QGuiApplication::platformName().startsWith(QLatin1String("wayland"));
}

// The widths of the frame the window manager puts around window (none
// before it shows, or without a window manager).
QMargins FrameOf(const QWidget& window) {
    const QRect inner = window.geometry();
    const QRect outer = window.frameGeometry();
    return {inner.left() - outer.left(), inner.top() - outer.top(), outer.right() - inner.right(),
            outer.bottom() - inner.bottom()};
}

QAction* MakeAction(QWidget* window, QStyle::StandardPixmap icon, const QString& text,
                    const QString& keys, const QList<QKeySequence>& shortcuts) {
    // The window is the action's parent, so the action is deleted with it.
    auto* action = new QAction(window->style()->standardIcon(icon), text, window);
    action->setToolTip(text + QStringLiteral(" (") + keys + QStringLiteral(")"));
    action->setShortcuts(shortcuts);
    // With a window context the keys work wherever focus is inside this window, including in the
    // page.
    action->setShortcutContext(Qt::WindowShortcut);
    // Both actions start disabled; ShowWhereToGo enables them once the page's history allows a
    // move.
    action->setEnabled(false);
    return action;
}

}  // namespace

HelpWindow::HelpWindow(const QWidget* owner)
    : page_(new HelpPage(this)),
      back_(MakeAction(this, QStyle::SP_ArrowBack, QStringLiteral("戻る"), QStringLiteral("Alt+←"),
                       {QKeySequence(Qt::ALT | Qt::Key_Left), QKeySequence(Qt::Key_Backspace),
                        QKeySequence(Qt::Key_Back)})),
      forward_(MakeAction(this, QStyle::SP_ArrowForward, QStringLiteral("進む"),
                          QStringLiteral("Alt+→"),
                          {QKeySequence(Qt::ALT | Qt::Key_Right), QKeySequence(Qt::Key_Forward)})) {
    // Closing deletes the window, which nulls the QPointer in Show, so the next call makes a new
    // window.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowModality(Qt::NonModal);
    if (owner != nullptr) {
        // Only the font families come from the owner; the size and other properties stay those of
        // the application font.
        QFont pageFont = QApplication::font();
        pageFont.setFamilies(owner->font().families());
        setFont(pageFont);
    }
    auto* bar = new QToolBar(this);
    bar->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    bar->setFocusPolicy(Qt::NoFocus);
    bar->addAction(back_);
    bar->addAction(forward_);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(bar);
    layout->addWidget(page_);
    // Focus given to the window passes on to the page, so scrolling keys reach the page.
    setFocusProxy(page_);
    connect(back_, &QAction::triggered, page_, &HelpPage::Back);
    connect(forward_, &QAction::triggered, page_, &HelpPage::Forward);
    // The page calls this after every Load, followed link, Back and Forward.
    page_->NotifyWhenMoved([this] { ShowWhereToGo(); });
}

bool HelpWindow::Show(QWidget* owner, const std::string& path) {
    static QPointer<HelpWindow> window;
    // If reloading an existing window fails, false is returned without raising it, and it keeps
    // its old page and title.
    if (window && window->page_->Path() != path && !window->Load(path)) {
        return false;
    }
    if (!window) {
        // The unique_ptr deletes the window if its first Load fails, so no empty window is left
        // behind.
        auto made = std::unique_ptr<HelpWindow>(new HelpWindow(owner));
        if (!made->Load(path)) {
            return false;
        }
        // Only a newly made window is placed; later calls leave it where it stands.
        made->PlaceBeside(owner);
        window = made.release();
    }
    window->show();
    window->raise();
    window->activateWindow();
    return true;
}

bool HelpWindow::Load(const std::string& path) {
    if (!page_->Load(path)) {
        return false;
    }
    const QString title = page_->documentTitle();
    // The page's own title is used when it has one; an untitled page is named by its file name.
    setWindowTitle(title.isEmpty() ? NameOf(path) : title);
    return true;
}

// Sized to the first size where the screen has room for it, and framed as
// the owner's window is (the window manager frames both alike; this one's
// own frame is known only once it shows).
void HelpWindow::PlaceBeside(const QWidget* owner) {
    const QWidget* ownerWindow = owner != nullptr ? owner->window() : nullptr;
    // An owner window that is not yet visible has no useful position or frame, so the window is
    // then placed on the primary screen.
    const bool besideOwner = ownerWindow != nullptr && ownerWindow->isVisible();
    const QScreen* screen = besideOwner ? ownerWindow->screen() : QGuiApplication::primaryScreen();
    if (screen == nullptr) {
        resize(kFirstSize);
        return;
    }
    const QRect available = screen->availableGeometry();
    const QMargins frame = besideOwner ? FrameOf(*ownerWindow) : QMargins();
    // Example: an available area of 1280x800 and an owner frame of 4,30,4,4 leave a room of
    // 1272x766, so the window keeps its 600x480.
    const QSize room = available.size().shrunkBy(frame);
    resize(kFirstSize.boundedTo(room));
    if (!ProgramPlacesWindows()) {
        return;
    }
    // The frame is added back so that Beside compares outer sizes, as it does with the owner's
    // frame rectangle.
    const QSize framed = size().grownBy(frame);
    const QRect ownerFrame =
        besideOwner ? ownerWindow->frameGeometry() : QRect(available.center(), QSize(1, 1));
    move(WindowPlacement::Beside(ownerFrame, framed, available));
}

void HelpWindow::ShowWhereToGo() {
    back_->setEnabled(page_->CanGoBack());
    forward_->setEnabled(page_->CanGoForward());
}

void HelpWindow::keyPressEvent(QKeyEvent* event) {
    // Only a bare Escape closes the window; with modifiers it goes on to the base handling.
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        close();
        return;
    }
    QWidget::keyPressEvent(event);
}
