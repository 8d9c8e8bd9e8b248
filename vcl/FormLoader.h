#pragma once

#include <QWidget>
#include <functional>
#include <map>
#include <string>
#include <variant>
#include <vector>

#include "vcl/Component.h"
#include "vcl/Events.h"
#include "vcl/FormDescription.h"

// The form's handlers by name, as the stored layout's event properties
// (OnClick = StartClick) refer to them.
using THandlerTable = std::map<std::string, std::variant<TNotifyEvent, TLVColumnClickEvent>>;

// Builds a form's components from its stored layout: creates each nested
// object by its class name, hands it to its owner, applies its properties,
// and at the end resolves references between components and the tab order.
class TFormLoader {
  public:
    TFormLoader(TComponent& root, const THandlerTable& handlers);

    void Load(const StoredObject& description);

    TNotifyEvent NotifyHandler(const StoredValue& value) const;
    TLVColumnClickEvent ColumnClickHandler(const StoredValue& value) const;

    // Work that needs components stored later in the layout (a form's menu,
    // a label's control), run once everything is created.
    void Defer(std::function<void()> work);
    TComponent& Find(const std::string& name) const;
    void SetTabOrder(QWidget* control, int order);
    // The control that comes first in tab order; null when none has one.
    QWidget* FirstInTabOrder() const;

  private:
    void ReadProperties(TComponent& component, const StoredObject& description);
    void LoadChildren(TComponent& owner, const StoredObject& description);

    TComponent& root_;
    const THandlerTable& handlers_;
    std::map<std::string, TComponent*> components_;
    std::vector<std::function<void()>> deferred_;
    std::multimap<int, QWidget*> tabOrder_;
};

// Applies the properties every visible control has (Left, Top, Width,
// Height, TabOrder); false when name is none of them.
bool ReadControlProperty(QWidget& control, const std::string& name, const StoredValue& value,
                         TFormLoader& loader);

// Raises the Exception for a property that a class does not have.
[[noreturn]] void UnknownProperty(const TComponent& component, const std::string& name);
