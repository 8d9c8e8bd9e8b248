#pragma once

#include <QWidget>
#include <string>

class HelpPage;
class QAction;

// The help viewer's window: a tool bar with Back (戻る) and Forward (進む)
// above the page (see HelpPage). Back and Forward go through the places
// within the page that its links led to; the keys Alt+Left and Backspace go
// back, Alt+Right forward. Escape closes the window.
class HelpWindow : public QWidget {
  public:
    // Shows the help file at path in the one help window, made on the first
    // call as a top-level window of its own (so that the owner can come above
    // it) in owner's font families, beside owner's window where the screen
    // has room, else centred on it, never off the screen; later calls raise
    // that window where it stands, reading the page again only when it comes
    // from another file. Never modal. False, and no window, when the file
    // cannot be read as a regular file or is past the bounds.
    static bool Show(QWidget* owner, const std::string& path);

  protected:
    void keyPressEvent(QKeyEvent* event) override;

  private:
    explicit HelpWindow(const QWidget* owner);

    bool Load(const std::string& path);
    void PlaceBeside(const QWidget* owner);
    void ShowWhereToGo();

    HelpPage* page_;
    QAction* back_;
    QAction* forward_;
};
