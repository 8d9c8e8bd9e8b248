#pragma once

#include <QLabel>
#include <QPushButton>
#include <string>

#include "vcl/Component.h"
#include "vcl/Events.h"
#include "vcl/FocusFrame.h"

// A push button; OnClick runs on a click, or on Space, Enter or Return
// while it has focus. A focused button that is disabled keeps the focus for
// when it is enabled again, instead of Qt's handing it to the next control
// (which would also scroll the window to that control).
class TButton : public TQtComponent<TFocusFramed<QPushButton>> {
  public:
    TButton();

    void setCaption(const std::string& caption) { setText(QString::fromStdString(caption)); }
    void setOnClick(TNotifyEvent handler) { onClick_ = std::move(handler); }

    void ReadProperty(const std::string& name, const StoredValue& value,
                      TFormLoader& loader) override;

  protected:
    void keyPressEvent(QKeyEvent* event) override;
    bool focusNextPrevChild(bool next) override;
    void changeEvent(QEvent* event) override;

  private:
    TNotifyEvent onClick_;
    bool refocus_ = false;
};

// A text that takes no focus and sizes itself to its text in its font.
// FocusControl names the control it heads, which then carries the label's
// text as its accessible name.
class TLabel : public TQtComponent<QLabel> {
  public:
    TLabel();

    void setCaption(const std::string& caption);
    void setFocusControl(QWidget* control);

    void ReadProperty(const std::string& name, const StoredValue& value,
                      TFormLoader& loader) override;

  protected:
    void changeEvent(QEvent* event) override;

  private:
    void FitToText();
};
