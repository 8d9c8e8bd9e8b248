/*
 * Turns a parsed layout into live components: Load names the root and applies its properties, then
 * walks the nested objects depth first, creating each from a fixed table of class names, handing
 * it to its owner and applying its properties before its own children. Each component is
 * registered by name so deferred work can find it, and once the whole tree exists the deferred
 * work runs and the controls are chained in tab order.
 */
#include "vcl/FormLoader.h"

#include <memory>

#include "vcl/Exception.h"
#include "vcl/FileCtrls.h"
#include "vcl/ListView.h"
#include "vcl/Menus.h"
#include "vcl/StdCtrls.h"

namespace {

using Factory = std::function<std::unique_ptr<TComponent>()>;

template <class T>
Factory FactoryOf() {
    return [] { return std::make_unique<T>(); };
}

const std::map<std::string, Factory>& Classes() {
    // Built once, on first use; a class name missing from it ends the load.
    static const std::map<std::string, Factory> classes = {
        {"TButton", FactoryOf<TButton>()},
        {"TLabel", FactoryOf<TLabel>()},
        {"TMainMenu", FactoryOf<TMainMenu>()},
        {"TMenuItem", FactoryOf<TMenuItem>()},
        {"TListView", FactoryOf<TListView>()},
        {"TDriveComboBox", FactoryOf<TDriveComboBox>()},
        {"TDirectoryListBox", FactoryOf<TDirectoryListBox>()},
        {"TFileListBox", FactoryOf<TFileListBox>()},
    };
    return classes;
}

}  // namespace

void TComponent::InsertComponent(TComponent& child) {
    // By default a component holds no children, so nesting any object under it is a layout error.
    LayoutError(Name() + " cannot hold " + child.Name());
}

[[noreturn]] void UnknownProperty(const TComponent& component, const std::string& name) {
    LayoutError("property " + component.Name() + "." + name + " does not exist");
}

TFormLoader::TFormLoader(TComponent& root, const THandlerTable& handlers)
    : root_(root), handlers_(handlers) {}

void TFormLoader::Load(const StoredObject& description) {
    root_.setName(description.name);
    // The root is registered too, so Find can return the form itself.
    components_[description.name] = &root_;
    ReadProperties(root_, description);
    LoadChildren(root_, description);
    // Runs only after every component exists, so work that refers to components stored later in
    // the layout can find them.
    for (const std::function<void()>& work : deferred_) {
        work();
    }
    QWidget* previous = nullptr;
    // The multimap yields controls by ascending TabOrder, keeping layout order among equal values,
    // and each is chained after the one before: orders 2, 0, 1 on controls A, B, C give B, C, A.
    for (const auto& [order, control] : tabOrder_) {
        if (previous != nullptr) {
            QWidget::setTabOrder(previous, control);
        }
        previous = control;
    }
}

void TFormLoader::LoadChildren(TComponent& owner, const StoredObject& description) {
    for (const StoredObject& child : description.children) {
        const auto found = Classes().find(child.className);
        if (found == Classes().end()) {
            LayoutError("class " + child.className + " not found");
        }
        // Names must be unique across the whole form, not just among siblings.
        if (components_.contains(child.name)) {
            LayoutError("a component named " + child.name + " already exists");
        }
        std::unique_ptr<TComponent> component = found->second();
        component->setName(child.name);
        component->Object()->setObjectName(QString::fromStdString(child.name));
        owner.InsertComponent(*component);  // the owner's Qt object now owns it
        // Ownership is released only after InsertComponent has returned; if it raises, the unique
        // pointer still deletes the new component.
        TComponent& adopted = *component.release();
        components_[child.name] = &adopted;
        ReadProperties(adopted, child);
        LoadChildren(adopted, child);
    }
}

void TFormLoader::ReadProperties(TComponent& component, const StoredObject& description) {
    for (const auto& [name, value] : description.properties) {
        component.ReadProperty(name, value, *this);
    }
}

TNotifyEvent TFormLoader::NotifyHandler(const StoredValue& value) const {
    const auto found = handlers_.find(value.Identifier());
    // A name bound to a handler of another type is reported as not found, the same as an unknown
    // name; a value that is not a name raises through Identifier.
    if (found == handlers_.end() || !std::holds_alternative<TNotifyEvent>(found->second)) {
        LayoutError("handler " + value.text + " not found");
    }
    return std::get<TNotifyEvent>(found->second);
}

TLVColumnClickEvent TFormLoader::ColumnClickHandler(const StoredValue& value) const {
    const auto found = handlers_.find(value.Identifier());
    if (found == handlers_.end() || !std::holds_alternative<TLVColumnClickEvent>(found->second)) {
        LayoutError("handler " + value.text + " not found");
    }
    return std::get<TLVColumnClickEvent>(found->second);
}

void TFormLoader::Defer(std::function<void()> work) {
    deferred_.push_back(std::move(work));
}

TComponent& TFormLoader::Find(const std::string& name) const {
    const auto found = components_.find(name);
    if (found == components_.end()) {
        LayoutError("component " + name + " not found");
    }
    return *found->second;
}

void TFormLoader::SetTabOrder(QWidget* control, int order) {
    tabOrder_.emplace(order, control);
}

QWidget* TFormLoader::FirstInTabOrder() const {
    return tabOrder_.empty() ? nullptr : tabOrder_.begin()->second;
}

bool ReadControlProperty(QWidget& control, const std::string& name, const StoredValue& value,
                         TFormLoader& loader) {
    if (name == "Left") {
        // Each property changes one coordinate and keeps the other, so Left, Top, Width and Height
        // may come in any order.
        control.move(value.Integer(), control.y());
    } else if (name == "Top") {
        control.move(control.x(), value.Integer());
    } else if (name == "Width") {
        control.resize(value.Integer(), control.height());
    } else if (name == "Height") {
        control.resize(control.width(), value.Integer());
    } else if (name == "TabOrder") {
        loader.SetTabOrder(&control, value.Integer());
    } else {
        return false;
    }
    return true;
}
