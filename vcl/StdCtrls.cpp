#include "vcl/StdCtrls.h"

#include <QEvent>
#include <QFontMetrics>
#include <QKeyEvent>

#include "vcl/FormLoader.h"

TButton::TButton() {
    setAutoDefault(false);
    connect(this, &QPushButton::clicked, this, [this] {
        RunEvent([this] {
            if (onClick_) {
                onClick_(this);
            }
        });
    });
}

// Enter and Return press the focused button, as Space does; a held key
// presses it once.
void TButton::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        if (!event->isAutoRepeat()) {
            click();
        }
        return;
    }
    QPushButton::keyPressEvent(event);
}

// Qt asks a focused button that is being disabled (already disabled by
// then) to pass the focus on; declining leaves the window without a focused
// control until the button is enabled again.
bool TButton::focusNextPrevChild(bool next) {
    if (!isEnabled()) {
        refocus_ = true;
        return false;
    }
    return QPushButton::focusNextPrevChild(next);
}

void TButton::changeEvent(QEvent* event) {
    QPushButton::changeEvent(event);
    if (event->type() == QEvent::EnabledChange && isEnabled() && refocus_) {
        refocus_ = false;
        if (window()->focusWidget() == nullptr) {
            setFocus();
        }
    }
}

void TButton::ReadProperty(const std::string& name, const StoredValue& value, TFormLoader& loader) {
    if (name == "Caption") {
        setCaption(value.String());
    } else if (name == "OnClick") {
        setOnClick(loader.NotifyHandler(value));
    } else if (!ReadControlProperty(*this, name, value, loader)) {
        UnknownProperty(*this, name);
    }
}

TLabel::TLabel() {
    setFocusPolicy(Qt::NoFocus);
}

void TLabel::setCaption(const std::string& caption) {
    setText(QString::fromStdString(caption));
    FitToText();
}

void TLabel::setFocusControl(QWidget* control) {
    setBuddy(control);
    control->setAccessibleName(text());
}

void TLabel::ReadProperty(const std::string& name, const StoredValue& value, TFormLoader& loader) {
    if (name == "Caption") {
        setCaption(value.String());
    } else if (name == "FocusControl") {
        const std::string target = value.Identifier();
        loader.Defer([this, target, &loader] {
            auto* control = dynamic_cast<QWidget*>(loader.Find(target).Object());
            if (control != nullptr) {
                setFocusControl(control);
            }
        });
    } else if (ReadControlProperty(*this, name, value, loader)) {
        FitToText();  // a label's size always follows its text
    } else {
        UnknownProperty(*this, name);
    }
}

void TLabel::changeEvent(QEvent* event) {
    QLabel::changeEvent(event);
    if (event->type() == QEvent::FontChange) {
        FitToText();
    }
}

void TLabel::FitToText() {
    const QFontMetrics metrics(font());
    resize(metrics.horizontalAdvance(text()), metrics.height());
}
