#include "win32/DisplayText.h"

#include <iconv.h>

#include <QStringDecoder>
#include <QUtf8StringView>
#include <cerrno>
#include <optional>
#include <string>
#include <vector>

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

    std::optional<QString> Decode(std::string_view bytes) {
        if (!Valid()) {
            return std::nullopt;
        }
        QString text(static_cast<qsizetype>(bytes.size()), Qt::Uninitialized);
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
                return std::nullopt;
            }
            characters[length++] = QChar(static_cast<char16_t>(found));
        }
        text.truncate(length);
        return text;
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

}  // namespace

QString DisplayText(std::string_view bytes) {
    const auto size = static_cast<qsizetype>(bytes.size());
    if (QUtf8StringView(bytes.data(), size).isValidUtf8()) {
        return FromUtf8(QByteArrayView(bytes.data(), size));
    }
    thread_local Cp932Decoder cp932;
    if (std::optional<QString> text = cp932.Decode(bytes)) {
        return *text;
    }
    return QString::fromLatin1(bytes.data(), size);
}
