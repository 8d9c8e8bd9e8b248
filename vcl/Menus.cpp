/*
 * Builds menus from loaded components. Each TMenuItem wraps a QAction whose trigger runs its
 * OnClick handler through RunEvent. Child items go into a QMenu created with an item's first child
 * and attached to its action. TMainMenu only collects its top-level items, and FillMenuBar puts
 * their actions into a QMenuBar, applying a font down the whole tree.
 */
#include "vcl/Menus.h"

#include <QMenuBar>

#include "vcl/Exception.h"
#include "vcl/FormLoader.h"

namespace {

TMenuItem& AsMenuItem(TComponent& owner, TComponent& child) {
    // Only menu items can be children; anything else goes to LayoutError, naming both components.
    auto* item = dynamic_cast<TMenuItem*>(&child);
    if (item == nullptr) {
        LayoutError(owner.Name() + " cannot hold " + child.Name());
    }
    return *item;
}

}  // namespace

TMenuItem::TMenuItem() : action_(new QAction(this)) {
    connect(action_, &QAction::triggered, this, [this] {
        RunEvent([this] {
            if (onClick_) {
                onClick_(this);
            }
        });
    });
}

TMenuItem::~TMenuItem() {
    // The submenu goes before the action that points at it.
    action_->setMenu(static_cast<QMenu*>(nullptr));
}

void TMenuItem::ApplyFont(const QFont& font) {
    // Applied to the action, the submenu and every child item in turn, so a whole subtree shares
    // one font.
    action_->setFont(font);
    if (submenu_) {
        submenu_->setFont(font);
    }
    for (TMenuItem* item : items_) {
        item->ApplyFont(font);
    }
}

void TMenuItem::ReadProperty(const std::string& name, const StoredValue& value,
                             TFormLoader& loader) {
    if (name == "Caption") {
        setCaption(value.String());
    } else if (name == "OnClick") {
        setOnClick(loader.NotifyHandler(value));
    } else {
        UnknownProperty(*this, name);
    }
}

void TMenuItem::InsertComponent(TComponent& child) {
    // The child is reparented to this item, and the submenu is created with the first child, so an
    // item becomes a submenu once it holds an item; entries keep their insertion order.
    TMenuItem& item = AsMenuItem(*this, child);
    item.setParent(this);
    if (!submenu_) {
        submenu_ = std::make_unique<QMenu>();
        action_->setMenu(submenu_.get());
    }
    submenu_->addAction(item.Action());
    items_.push_back(&item);
}

void TMainMenu::FillMenuBar(QMenuBar& bar, const QFont& font) const {
    bar.setFont(font);
    for (TMenuItem* item : items_) {
        // Each item's font is set before its action goes into the bar.
        item->ApplyFont(font);
        bar.addAction(item->Action());
    }
}

void TMainMenu::ReadProperty(const std::string& name, const StoredValue&, TFormLoader&) {
    // The main menu takes no properties, so every name is reported as unknown.
    UnknownProperty(*this, name);
}

void TMainMenu::InsertComponent(TComponent& child) {
    TMenuItem& item = AsMenuItem(*this, child);
    item.setParent(this);
    items_.push_back(&item);
}
