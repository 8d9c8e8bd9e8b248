#pragma once

#include <QTextBrowser>
#include <functional>
#include <string>

#include "helpviewer/PageHistory.h"

// The page of the help window: one page of a help file, shown and nothing
// more. Links within the page are followed and kept for Back and Forward;
// no other link leaves it, nothing in the page runs, and the only files it
// loads are the pictures named beside the page, when they are regular
// files; any other picture shows empty, and no style sheet file is loaded.
// A page past the bounds of PageBounds is not shown.
class HelpPage : public QTextBrowser {
  public:
    explicit HelpPage(QWidget* parent);

    // Shows the help file at path, from its top with no places to go back
    // to; false, and the page shown before kept, when the file cannot be
    // read as a regular file or is past the bounds.
    bool Load(const std::string& path);
    const std::string& Path() const { return path_; }

    // Back to the place within the page before the last link followed, and
    // forward again; nothing where there is none.
    void Back();
    void Forward();
    bool CanGoBack() const { return history_.CanGoBack(); }
    bool CanGoForward() const { return history_.CanGoForward(); }
    // Called whenever CanGoBack or CanGoForward may have changed.
    void NotifyWhenMoved(std::function<void()> moved) { moved_ = std::move(moved); }

  protected:
    QVariant loadResource(int type, const QUrl& name) override;

  private:
    void FollowLink(const QUrl& link);
    void GoTo(std::optional<int> place);

    std::string path_;
    std::string folder_;
    PageHistory history_;
    std::function<void()> moved_;
};
