#include "win32/DisplayText.h"

#include <iconv.h>

#include <QStringDecoder>
#include <QUtf8StringView>
#include <optional>
#include <string>

namespace {

// The C library's CP932 table. The converter goes back to its initial state
// before every string, and a string that does not convert whole is refused,
// so no string's outcome depends on the strings decoded before it.
class Cp932Decoder {
  public:
    Cp932Decoder() : converter_(iconv_open("UTF-8", "CP932")) {}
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
        iconv(converter_, nullptr, nullptr, nullptr, nullptr);
        // A CP932 character of one or two bytes is at most three bytes of UTF-8.
        std::string utf8(3 * bytes.size(), '\0');
        char* in = const_cast<char*>(bytes.data());
        std::size_t inLeft = bytes.size();
        char* out = utf8.data();
        std::size_t outLeft = utf8.size();
        if (iconv(converter_, &in, &inLeft, &out, &outLeft) == static_cast<std::size_t>(-1) ||
            inLeft != 0) {
            return std::nullopt;
        }
        return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size() - outLeft));
    }

  private:
    bool Valid() const { return converter_ != reinterpret_cast<iconv_t>(-1); }

    iconv_t converter_;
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
