#include "vcl/StdCtrls.h"

#include <QEvent>
#include <QFontMetrics>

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

void TButton::setEnabled(bool enabled) {
    disabling_ = !enabled && hasFocus();
    QPushButton::setEnabled(enabled);
    disabling_ = false;
    if (enabled && refocus_) {
        refocus_ = false;
        if (window()->focusWidget() == nullptr) {
            setFocus();
        }
    }
}

// Qt asks this while a focused button is being disabled; declining leaves
// the window without a focused control until the button is enabled again.
bool TButton::focusNextPrevChild(bool next) {
    if (disabling_) {
        refocus_ = true;
        return false;
    }
    return QPushButton::focusNextPrevChild(next);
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
