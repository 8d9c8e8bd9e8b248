#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

// A form's stored layout as data: a tree of objects, each with a name, a
// class and its property values, read from a text such as
//
//   object Form1: TForm1
//     Caption = 'Morelle'
//     BorderIcons = [biSystemMenu, biMinimize]
//     object ListView1: TListView
//       Columns = <
//         item
//           Caption = 'Name'
//         end>
//     end
//   end
//
// Strings are UTF-8 between single quotes ('' stands for one quote).

struct StoredValue;
using StoredProperties = std::vector<std::pair<std::string, StoredValue>>;

struct StoredValue {
    enum class Kind { Integer, String, Identifier, Set, Collection };

    Kind kind = Kind::Integer;
    long long integer = 0;
    std::string text;                     // String and Identifier
    std::vector<std::string> members;     // Set
    std::vector<StoredProperties> items;  // Collection

    // Defined where the value's own type is complete: a value holds
    // collections of named values, so its members are of a type that is
    // still being declared here.
    StoredValue();
    StoredValue(const StoredValue&);
    StoredValue(StoredValue&&) noexcept;
    StoredValue& operator=(const StoredValue&);
    StoredValue& operator=(StoredValue&&) noexcept;
    ~StoredValue();

    // Each accessor raises Exception when the value is of another kind.
    int Integer() const;
    const std::string& String() const;
    const std::string& Identifier() const;
    bool Boolean() const;  // the identifiers True and False
};

struct StoredObject {
    std::string name;
    std::string className;
    StoredProperties properties;
    std::vector<StoredObject> children;
};

// Raises the Exception for a stored layout that cannot be read or built:
// "Error reading form: " followed by what is wrong.
[[noreturn]] void LayoutError(const std::string& what);

// Reads the one object that a description holds; raises Exception with the
// line number when the text does not follow the form above.
StoredObject ParseFormDescription(std::string_view text);
