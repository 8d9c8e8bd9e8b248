/*
 * Reads a form description in one pass: the Parser keeps one position in the text, and each
 * reading method skips leading white space, consumes its part and returns it as StoredObject and
 * StoredValue data. Any mismatch ends in Fail, which raises through LayoutError with the line
 * reached, so no partial tree is returned. The StoredValue accessors check a value's kind before a
 * form applies it.
 */
#include "vcl/FormDescription.h"

#include <cctype>

#include "vcl/Exception.h"

StoredValue::StoredValue() = default;
StoredValue::StoredValue(const StoredValue&) = default;
StoredValue::StoredValue(StoredValue&&) noexcept = default;
StoredValue& StoredValue::operator=(const StoredValue&) = default;
StoredValue& StoredValue::operator=(StoredValue&&) noexcept = default;
StoredValue::~StoredValue() = default;

namespace {

class Parser {
  public:
    explicit Parser(std::string_view text) : text_(text) {}

    // An object is its name, a colon and its class, then properties and nested objects in any mix
    // until the keyword end; nested objects recurse, so the tree's depth follows the text.
    StoredObject Object() {
        Expect("object");
        StoredObject object;
        object.name = Word();
        ExpectSymbol(':');
        object.className = Word();
        // TryKeyword fails at the end of the text, so a missing end is reported rather than read
        // past.
        while (!TryKeyword("end")) {
            if (PeekKeyword("object")) {
                object.children.push_back(Object());
            } else {
                object.properties.push_back(Property());
            }
        }
        return object;
    }

    void ExpectEnd() {
        SkipSpace();
        if (pos_ != text_.size()) {
            Fail("text after the end of the form");
        }
    }

  private:
    std::pair<std::string, StoredValue> Property() {
        std::string name = Word();
        ExpectSymbol('=');
        return {std::move(name), Value()};
    }

    StoredValue Value() {
        SkipSpace();
        StoredValue value;
        // The first character picks the kind: a quote, a minus sign or digit, a bracket or an
        // angle bracket; anything else is read as a name, so True and False arrive as identifiers.
        const char c = Peek();
        if (c == '\'') {
            value.kind = StoredValue::Kind::String;
            value.text = QuotedString();
        } else if (c == '-' || std::isdigit(static_cast<unsigned char>(c))) {
            value.kind = StoredValue::Kind::Integer;
            value.integer = Integer();
        } else if (c == '[') {
            value.kind = StoredValue::Kind::Set;
            value.members = SetMembers();
        } else if (c == '<') {
            value.kind = StoredValue::Kind::Collection;
            value.items = CollectionItems();
        } else {
            value.kind = StoredValue::Kind::Identifier;
            value.text = Word();
        }
        return value;
    }

    std::vector<std::string> SetMembers() {
        ExpectSymbol('[');
        std::vector<std::string> members;
        // An empty set [] yields no members; otherwise members are names separated by commas.
        if (TrySymbol(']')) {
            return members;
        }
        do {
            members.push_back(Word());
        } while (TrySymbol(','));
        ExpectSymbol(']');
        return members;
    }

    std::vector<StoredProperties> CollectionItems() {
        ExpectSymbol('<');
        std::vector<StoredProperties> items;
        // Each item is the keyword item, then properties up to end; at the end of the text Expect
        // reports the end of the form.
        while (!TrySymbol('>')) {
            Expect("item");
            StoredProperties& item = items.emplace_back();
            while (!TryKeyword("end")) {
                item.push_back(Property());
            }
        }
        return items;
    }

    std::string QuotedString() {
        ++pos_;
        std::string text;
        for (;;) {
            // A string must close on its own line; a newline or the end of the text fails.
            if (pos_ >= text_.size() || text_[pos_] == '\n') {
                Fail("unterminated string");
            }
            const char c = text_[pos_++];
            if (c != '\'') {
                text += c;
            } else if (Peek() == '\'') {
                text += '\'';
                ++pos_;
            } else {
                return text;
            }
        }
    }

    long long Integer() {
        const std::size_t start = pos_;
        if (Peek() == '-') {
            ++pos_;
        }
        if (!std::isdigit(static_cast<unsigned char>(Peek()))) {
            Fail("number expected");
        }
        long long value = 0;
        while (std::isdigit(static_cast<unsigned char>(Peek()))) {
            // The check comes before each digit is added, so the largest magnitude accepted is
            // 100000000 times 10 plus 9, that is 1000000009, which still fits an int; 1000000010
            // fails at its last digit.
            if (value > 100'000'000) {
                Fail("number out of range");
            }
            value = value * 10 + (text_[pos_++] - '0');
        }
        return text_[start] == '-' ? -value : value;
    }

    std::string Word() {
        SkipSpace();
        const std::size_t start = pos_;
        while (pos_ < text_.size() && IsWordChar(text_[pos_])) {
            ++pos_;
        }
        if (start == pos_) {
            Fail("name expected");
        }
        return std::string(text_.substr(start, pos_ - start));
    }

    static bool IsWordChar(char c) {
        // A dot counts as part of a name, so a dotted name such as Font.Style reads as one word.
        return std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '.';
    }

    bool PeekKeyword(std::string_view keyword) {
        SkipSpace();
        // A keyword must end at a non-name character or at the end of the text, so end does not
        // match the start of ending.
        return text_.substr(pos_).starts_with(keyword) &&
               (pos_ + keyword.size() == text_.size() || !IsWordChar(text_[pos_ + keyword.size()]));
    }

    bool TryKeyword(std::string_view keyword) {
        if (!PeekKeyword(keyword)) {
            if (pos_ >= text_.size()) {
                Fail("unexpected end of the form");
            }
            return false;
        }
        pos_ += keyword.size();
        return true;
    }

    void Expect(std::string_view keyword) {
        if (!TryKeyword(keyword)) {
            Fail(std::string("'").append(keyword).append("' expected"));
        }
    }

    bool TrySymbol(char symbol) {
        SkipSpace();
        if (Peek() != symbol) {
            return false;
        }
        ++pos_;
        return true;
    }

    void ExpectSymbol(char symbol) {
        if (!TrySymbol(symbol)) {
            Fail(std::string("'") + symbol + "' expected");
        }
    }

    char Peek() const { return pos_ < text_.size() ? text_[pos_] : '\0'; }

    void SkipSpace() {
        while (pos_ < text_.size() && std::isspace(static_cast<unsigned char>(text_[pos_]))) {
            ++pos_;
        }
    }

    [[noreturn]] void Fail(const std::string& what) const {
        int line = 1;
        for (std::size_t i = 0; i < pos_ && i < text_.size(); ++i) {
            line += text_[i] == '\n' ? 1 : 0;
        }
        LayoutError("line " + std::to_string(line) + ": " + what);
    }

    std::string_view text_;
    std::size_t pos_ = 0;
};

[[noreturn]] void WrongKind(const char* wanted) {
    LayoutError(std::string(wanted) + " expected");
}

}  // namespace

int StoredValue::Integer() const {
    if (kind != Kind::Integer) {
        WrongKind("number");
    }
    // Values read by the parser stay within the range checked in Integer, so the cast keeps them.
    return static_cast<int>(integer);
}

const std::string& StoredValue::String() const {
    if (kind != Kind::String) {
        WrongKind("string");
    }
    return text;
}

const std::string& StoredValue::Identifier() const {
    if (kind != Kind::Identifier) {
        WrongKind("name");
    }
    return text;
}

bool StoredValue::Boolean() const {
    if (kind == Kind::Identifier && (text == "True" || text == "False")) {
        return text == "True";
    }
    // WrongKind never returns, so no value is needed after it.
    WrongKind("True or False");
}

void LayoutError(const std::string& what) {
    throw Exception("Error reading form: " + what);
}

StoredObject ParseFormDescription(std::string_view text) {
    Parser parser(text);
    StoredObject root = parser.Object();
    // Only white space may follow the root object's end.
    parser.ExpectEnd();
    return root;
}
