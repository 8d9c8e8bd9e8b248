#include "win32/DisplayText.h"

#include <iconv.h>

#include <QStringDecoder>
#include <QUtf8StringView>
#include <cerrno>
#include <string>
#include <vector>

#include "win32/ShortUtf8.h"

namespace {

// The C library's CP932 table, asked one character at a time and kept:
// CP932 has no shift states, so a string converts whole exactly when each
// of its characters does, to the same characters; a string that does not
// convert whole is refused, so no string's outcome depends on the strings
// decoded before it. A name of two hundred kanji then costs table look-ups,
// not a conversion of hundreds of bytes through the library.
class Cp932Decoder {
  public:
    Cp932Decoder() : converter_(iconv_open("UTF-16LE", "CP932")) {}
    ~Cp932Decoder() {
        if (Valid()) {
            iconv_close(converter_);
        }
    }
    Cp932Decoder(const Cp932Decoder&) = delete;
    Cp932Decoder& operator=(const Cp932Decoder&) = delete;

    // The whole string into text, or false when it does not convert.
    bool Decode(std::string_view bytes, QString& text) {
        if (!Valid()) {
            return false;
        }
        text.resize(static_cast<qsizetype>(bytes.size()));
        QChar* const characters = text.data();
        qsizetype length = 0;
        for (std::size_t at = 0; at < bytes.size(); ++at) {
            const unsigned first = static_cast<unsigned char>(bytes[at]);
            char32_t found = Character(first);
            if (found == kLead && at + 1 < bytes.size()) {
                ++at;
                const unsigned second = static_cast<unsigned char>(bytes[at]);
                found = Character(first << 8 | second);
            }
            if (found >= kLead) {
                return false;
            }
            characters[length++] = QChar(static_cast<char16_t>(found));
        }
        text.truncate(length);
        return true;
    }

  private:
    // What a code stands for besides a character: not asked yet, a byte
    // that begins a character of two, or a code that converts to nothing
    // (or to more than one UTF-16 unit, which no CP932 character does).
    static constexpr char32_t kNotAsked = 0x110000;
    static constexpr char32_t kLead = 0x110001;
    static constexpr char32_t kInvalid = 0x110002;

    bool Valid() const { return converter_ != reinterpret_cast<iconv_t>(-1); }

    // The character of a code of one byte (below 0x100) or two (lead byte
    // first).
    char32_t Character(unsigned code) {
        if (codes_.empty()) {
            codes_.assign(0x10000, kNotAsked);
        }
        char32_t& character = codes_[code];
        if (character == kNotAsked) {
            character = Convert(code);
        }
        return character;
    }

    char32_t Convert(unsigned code) {
        char in[2] = {static_cast<char>(code >> 8), static_cast<char>(code & 0xFF)};
        char* from = code < 0x100 ? in + 1 : in;
        std::size_t inLeft = code < 0x100 ? 1 : 2;
        unsigned char out[4] = {};
        char* to = reinterpret_cast<char*>(out);
        std::size_t outLeft = sizeof out;
        iconv(converter_, nullptr, nullptr, nullptr, nullptr);
        const std::size_t done = iconv(converter_, &from, &inLeft, &to, &outLeft);
        if (done == static_cast<std::size_t>(-1) && errno == EINVAL && code < 0x100) {
            return kLead;
        }
        if (done == static_cast<std::size_t>(-1) || inLeft != 0 || outLeft != 2) {
            return kInvalid;
        }
        const auto unit = static_cast<char16_t>(out[0] | out[1] << 8);
        return QChar::isSurrogate(unit) ? kInvalid : unit;
    }

    iconv_t converter_;
    std::vector<char32_t> codes_;  // made when first needed
};

// Valid UTF-8 to text, a leading byte-order mark kept as the character it
// is, as every other character is.
QString FromUtf8(QByteArrayView bytes) {
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::ConvertInitialBom);
    return utf8.decode(bytes);
}

// UTF-8 whose characters all take one to three bytes, well formed, into
// text; false for anything else, which the toolkit then judges. Names are
// mostly of such characters, and this reads each byte once, into text's own
// room.
bool FromShortUtf8(std::string_view bytes, QString& text) {
    text.resize(static_cast<qsizetype>(bytes.size()));
    QChar* const characters = text.data();
    qsizetype length = 0;
    for (std::size_t at = 0; at < bytes.size();) {
        char16_t unit = 0;
        if (!NextShortUtf8(bytes, at, unit)) {
            return false;
        }
        characters[length++] = QChar(unit);
    }
    text.truncate(length);
    return true;
}

}  // namespace

void DisplayTextInto(std::string_view bytes, QString& text) {
    if (FromShortUtf8(bytes, text)) {
        return;
    }
    const auto size = static_cast<qsizetype>(bytes.size());
    if (QUtf8StringView(bytes.data(), size).isValidUtf8()) {
        text = FromUtf8(QByteArrayView(bytes.data(), size));
        return;
    }
    thread_local Cp932Decoder cp932;
    if (cp932.Decode(bytes, text)) {
        return;
    }
    text.resize(size);
    QChar* const characters = text.data();
    for (qsizetype at = 0; at < size; ++at) {
        characters[at] = QChar(
            static_cast<char16_t>(static_cast<unsigned char>(bytes[static_cast<std::size_t>(at)])));
    }
}

QString DisplayText(std::string_view bytes) {
    QString text;
    DisplayTextInto(bytes, text);
    return text;
}
