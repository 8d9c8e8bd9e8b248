#pragma once

#include <QTextBrowser>
#include <string>

// The help viewer's window: one page of a help file, shown and nothing more.
// Links within the page are followed; no other link leaves it, nothing in the
// page runs, and the only files it loads are the pictures and style sheets
// named beside the page, when they are regular files; any other picture
// shows empty. A page past the bounds of PageBounds is not shown. Escape
// closes the window.
class HelpWindow : public QTextBrowser {
  public:
    // Shows the help file at path in the one help window, made on the first
    // call as a top-level window of its own (so that the owner can come above
    // it) in owner's font families; later calls raise that window, reading
    // the page again only when it comes from another file. Never modal.
    // False, and no window, when the file cannot be read as a regular file
    // or is past the bounds.
    static bool Show(QWidget* owner, const std::string& path);

  protected:
    QVariant loadResource(int type, const QUrl& name) override;
    void keyPressEvent(QKeyEvent* event) override;

  private:
    explicit HelpWindow(const QWidget* owner);

    bool Load(const std::string& path);
    void FollowLink(const QUrl& link);

    std::string path_;
    std::string folder_;
};
