#include "vcl/Form.h"

#include <QCloseEvent>
#include <QFile>
#include <QGuiApplication>
#include <QMenuBar>
#include <QScreen>
#include <QScrollBar>
#include <QShortcut>
#include <algorithm>

#include "helpviewer/Help.h"
#include "vcl/Application.h"
#include "vcl/FontNames.h"
#include "vcl/Menus.h"
#include "vcl/ScrollBox.h"
#include "win32/WindowPlacement.h"

namespace {

// How often and how long a newly shown window looks for the frame that the
// window manager puts around it: every 20 ms for a second.
constexpr int kFrameCheckInterval = 20;
constexpr int kFrameChecks = 50;

std::string ReadLayout(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        throw Exception("Resource " + path.toStdString() + " not found");
    }
    return file.readAll().toStdString();
}

// On Wayland the compositor places every window: a program's move is
// ignored and no frame ever tells where the window stands, so there is
// nothing to centre and no frame to wait for.
bool ProgramPlacesWindows() {
    return !QGuiApplication::platformName().startsWith(QLatin1String("wayland"));
}

}  // namespace

TForm::TForm(const QString& layoutPath, const THandlerTable& handlers)
    : scrollBox_(new ScrollBox(this)), canvas_(new QWidget) {
    frameCheck_.setInterval(kFrameCheckInterval);
    connect(&frameCheck_, &QTimer::timeout, this, &TForm::CheckForFrame);
    scrollBox_->setWidget(canvas_);
    setCentralWidget(scrollBox_);
    TFormLoader loader(*this, handlers);
    loader.Load(ParseFormDescription(ReadLayout(layoutPath)));
    activeControl_ = loader.FirstInTabOrder();
    FitToClientArea();
    // F1 anywhere in the window shows the help file's contents.
    connect(new QShortcut(QKeySequence(Qt::Key_F1), this), &QShortcut::activated, this, [] {
        RunEvent([] {
            if (Application != nullptr) {
                Application->HelpCommand(HELP_CONTENTS, 0);
            }
        });
    });
}

TForm::~TForm() = default;

void TForm::Show() {
    show();
    activateWindow();
}

void TForm::DoCreate() {
    RunEvent([this] {
        if (onCreate_) {
            onCreate_(this);
        }
    });
}

void TForm::ReadProperty(const std::string& name, const StoredValue& value, TFormLoader& loader) {
    if (name == "Caption") {
        setCaption(value.String());
    } else if (name == "ClientWidth") {
        clientWidth_ = value.Integer();
    } else if (name == "ClientHeight") {
        clientHeight_ = value.Integer();
    } else if (name == "Left") {
        move(value.Integer(), y());
    } else if (name == "Top") {
        move(x(), value.Integer());
    } else if (name == "Position") {
        position_ = value.Identifier() == "poScreenCenter" ? poScreenCenter : poDesigned;
    } else if (name == "BorderStyle") {
        fixedFrame_ = value.Identifier() == "bsSingle";
    } else if (name == "BorderIcons") {
        ReadBorderIcons(value);
    } else if (name == "HorzScrollBar.Tracking") {
        scrollBox_->horizontalScrollBar()->setTracking(value.Boolean());
    } else if (name.starts_with("Font.")) {
        ReadFontProperty(name, value);
    } else if (name == "Menu") {
        const std::string menu = value.Identifier();
        loader.Defer([this, menu, &loader] {
            auto* found = dynamic_cast<TMainMenu*>(&loader.Find(menu));
            if (found == nullptr) {
                LayoutError(menu + " is not a menu");
            }
            setMenu(found);
        });
    } else if (name == "OnCreate") {
        onCreate_ = loader.NotifyHandler(value);
    } else {
        UnknownProperty(*this, name);
    }
}

void TForm::ReadFontProperty(const std::string& name, const StoredValue& value) {
    QFont font = this->font();
    if (name == "Font.Name") {
        font.setFamilies(FontFamiliesFor(value.String()));
    } else if (name == "Font.Height") {
        // A negative height is the character height without the leading.
        font.setPixelSize(std::abs(value.Integer()));
    } else {
        UnknownProperty(*this, name);
    }
    setFont(font);
}

void TForm::ReadBorderIcons(const StoredValue& value) {
    if (value.kind != StoredValue::Kind::Set) {
        LayoutError("BorderIcons is a set");
    }
    Qt::WindowFlags flags = Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint;
    for (const std::string& icon : value.members) {
        if (icon == "biSystemMenu") {
            flags |= Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
        } else if (icon == "biMinimize") {
            flags |= Qt::WindowMinimizeButtonHint;
        } else if (icon == "biMaximize") {
            flags |= Qt::WindowMaximizeButtonHint;
        } else {
            LayoutError("unknown border icon " + icon);
        }
    }
    setWindowFlags(flags);
}

void TForm::InsertComponent(TComponent& child) {
    if (auto* control = dynamic_cast<QWidget*>(child.Object())) {
        control->setParent(canvas_);
    } else {
        child.Object()->setParent(this);
    }
}

TComponent* TForm::FindComponentNamed(const std::string& name) const {
    for (QObject* object : findChildren<QObject*>(QString::fromStdString(name))) {
        if (auto* component = dynamic_cast<TComponent*>(object)) {
            return component;
        }
    }
    return nullptr;
}

void TForm::setMenu(TMainMenu* menu) {
    menu_ = menu;
    menu->FillMenuBar(*menuBar(), font());
}

// The canvas reaches the largest right and bottom edge of the controls
// (the scroll ranges); the window is sized so that the part below
// the menu bar is the client area, and with a fixed frame it stays so.
void TForm::FitToClientArea() {
    int right = 0;
    int bottom = 0;
    for (const QWidget* control : canvas_->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        right = std::max(right, control->geometry().right() + 1);
        bottom = std::max(bottom, control->geometry().bottom() + 1);
    }
    canvas_->resize(right, bottom);
    const int menuHeight = menu_ != nullptr ? menuBar()->sizeHint().height() : 0;
    const QSize size(clientWidth_, clientHeight_ + menuHeight);
    if (fixedFrame_) {
        setFixedSize(size);
    } else {
        resize(size);
    }
}

void TForm::showEvent(QShowEvent* event) {
    if (!shown_) {
        shown_ = true;
        if (position_ == poScreenCenter && ProgramPlacesWindows()) {
            CentreOnScreen();
            frameChecksLeft_ = kFrameChecks;
            frameCheck_.start();
        }
        if (activeControl_ != nullptr && focusWidget() == nullptr) {
            activeControl_->setFocus();
        }
    }
    QMainWindow::showEvent(event);
    // The focused control always shows its focus, as the class library's
    // windows do; Qt's styles draw focus frames only in a window where the
    // keyboard has moved the focus, and Qt forgets that when it shows one.
    setAttribute(Qt::WA_KeyboardFocusChange);
}

// The window manager's frame becomes known some time after the window is
// first shown, and no event says when; once it is, the window is centred
// again with it. Without a window manager the window has no frame and stays
// where it was centred.
void TForm::CheckForFrame() {
    const QRect frame = frameGeometry();
    const bool framed = frame != geometry() && frame.contains(geometry());
    if (framed) {
        CentreOnScreen();
    }
    if (framed || --frameChecksLeft_ <= 0) {
        frameCheck_.stop();
    }
}

void TForm::CentreOnScreen() {
    if (screen() == nullptr) {
        return;
    }
    const QRect available = screen()->availableGeometry();
    QRect frame = frameGeometry();
    frame.moveCenter(available.center());
    move(WindowPlacement::KeptOn(frame, available));
}

void TForm::closeEvent(QCloseEvent* event) {
    QMainWindow::closeEvent(event);
    if (event->isAccepted() && closed_) {
        closed_();
    }
}
