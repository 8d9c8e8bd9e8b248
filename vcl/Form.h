#pragma once

#include <QMainWindow>
#include <QString>
#include <QTimer>
#include <functional>
#include <string>

#include "vcl/Component.h"
#include "vcl/Events.h"
#include "vcl/Exception.h"
#include "vcl/FormLoader.h"

class ScrollBox;
class TMainMenu;

enum TPosition { poDesigned, poScreenCenter };

// A window built from its stored layout. Its controls stand on a canvas
// inside a scroll box that fills the client area (the part below the menu
// bar); the canvas reaches the largest right and bottom edge of the
// controls, so scroll bars show where the controls reach past the client
// area. The window is created hidden; Show (or the application's Run)
// shows it, with the focus on the first control in tab order. A window
// centred on the screen is centred again, frame included, once the window
// manager has put its frame around it; one larger than the screen keeps its
// title bar on the screen. F1 shows the application's help file at its
// contents.
class TForm : public TQtComponent<QMainWindow> {
  public:
    // Reads the stored layout at layoutPath (a Qt resource path such as
    // ":/Unit1.form") and builds the window and its components from it.
    // Raises Exception when the layout cannot be read.
    TForm(const QString& layoutPath, const THandlerTable& handlers);
    ~TForm() override;

    void setCaption(const std::string& caption) { setWindowTitle(QString::fromStdString(caption)); }

    void Show();
    void Close() { close(); }
    // Calls closed each time a close of the window is accepted; the
    // application so learns that its main form has closed.
    void NotifyWhenClosed(std::function<void()> closed) { closed_ = std::move(closed); }

    // Runs OnCreate; the application calls it once the form is constructed.
    void DoCreate();

    // The component of the stored layout with that name and class; raises
    // Exception when there is none.
    template <class T>
    T* FindComponent(const std::string& name) const {
        T* component = dynamic_cast<T*>(FindComponentNamed(name));
        if (component == nullptr) {
            throw Exception("Component " + name + " not found");
        }
        return component;
    }

    void ReadProperty(const std::string& name, const StoredValue& value,
                      TFormLoader& loader) override;
    void InsertComponent(TComponent& child) override;

  protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

  private:
    TComponent* FindComponentNamed(const std::string& name) const;
    void ReadFontProperty(const std::string& name, const StoredValue& value);
    void ReadBorderIcons(const StoredValue& value);
    void setMenu(TMainMenu* menu);
    void FitToClientArea();
    void CentreOnScreen();
    void CheckForFrame();

    ScrollBox* scrollBox_;
    QWidget* canvas_;
    TMainMenu* menu_ = nullptr;
    int clientWidth_ = 0;
    int clientHeight_ = 0;
    bool fixedFrame_ = false;
    QWidget* activeControl_ = nullptr;
    TPosition position_ = poDesigned;
    bool shown_ = false;
    QTimer frameCheck_;
    int frameChecksLeft_ = 0;
    TNotifyEvent onCreate_;
    std::function<void()> closed_;
};
