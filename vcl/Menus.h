#pragma once

#include <QAction>
#include <QFont>
#include <QMenu>
#include <QObject>
#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "vcl/Component.h"
#include "vcl/Events.h"

class QMenuBar;

// One command or submenu of a menu; "&" in its caption marks the access
// letter. An item that holds items opens them as a submenu.
class TMenuItem : public TQtComponent<QObject> {
  public:
    TMenuItem();
    ~TMenuItem() override;

    void setCaption(const std::string& caption) {
        action_->setText(QString::fromStdString(caption));
    }
    void setOnClick(TNotifyEvent handler) { onClick_ = std::move(handler); }

    // The Qt action that stands for this item in a menu bar or a menu.
    QAction* Action() const { return action_; }
    void ApplyFont(const QFont& font);

    void ReadProperty(const std::string& name, const StoredValue& value,
                      TFormLoader& loader) override;
    void InsertComponent(TComponent& child) override;

  private:
    QAction* action_;
    std::unique_ptr<QMenu> submenu_;
    std::vector<TMenuItem*> items_;
    TNotifyEvent onClick_;
};

// A window's menu bar: its items are the bar's entries.
class TMainMenu : public TQtComponent<QObject> {
  public:
    // Puts the items into a window's menu bar, in the window's font.
    void FillMenuBar(QMenuBar& bar, const QFont& font) const;

    void ReadProperty(const std::string& name, const StoredValue& value,
                      TFormLoader& loader) override;
    void InsertComponent(TComponent& child) override;

  private:
    std::vector<TMenuItem*> items_;
};
