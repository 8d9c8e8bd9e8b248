#pragma once

#include <QObject>
#include <string>

#include "vcl/FormDescription.h"

class TFormLoader;

// What every object of a stored layout is: named, able to take its stored
// properties, and a Qt object that its owner can adopt.
class TComponent {
  public:
    virtual ~TComponent() = default;

    const std::string& Name() const { return name_; }
    void setName(std::string name) { name_ = std::move(name); }

    virtual QObject* Object() = 0;

    // Takes one stored property; raises Exception for a property the class
    // does not have or a value of the wrong kind.
    virtual void ReadProperty(const std::string& name, const StoredValue& value,
                              TFormLoader& loader) = 0;

    // Adopts an object nested inside this one in the stored layout; raises
    // Exception when this class holds no such objects.
    virtual void InsertComponent(TComponent& child);

  private:
    std::string name_;
};

// A component that is a Qt object of class QtClass itself.
template <class QtClass>
class TQtComponent : public QtClass, public TComponent {
  public:
    QObject* Object() override { return this; }
};
