/*
 * Decodes a name's raw bytes for display: as UTF-8 if they decode without error, else as
 * Shift-JIS, else as Latin-1, which takes every byte as one character.
 */
#include "vcl/DisplayText.h"

#include <QStringDecoder>

namespace {

bool TryDecode(QStringDecoder& decoder, std::string_view bytes, QString& text) {
    if (!decoder.isValid()) {
        return false;
    }
    // The static decoders are reused across calls, so any earlier state is cleared first.
    decoder.resetState();
    text = decoder.decode(QByteArrayView(bytes.data(), static_cast<qsizetype>(bytes.size())));
    return !decoder.hasError();
}

}  // namespace

QString DisplayText(std::string_view bytes) {
    static QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    static QStringDecoder shiftJis("Shift_JIS", QStringDecoder::Flag::Stateless);
    QString text;
    if (TryDecode(utf8, bytes, text) || TryDecode(shiftJis, bytes, text)) {
        return text;
    }
    return QString::fromLatin1(bytes.data(), static_cast<qsizetype>(bytes.size()));
}
