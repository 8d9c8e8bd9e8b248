#include "vcl/TextWidths.h"

#include <cmath>

#include "win32/DisplayText.h"

namespace {

// The character at which a measured text ends: what follows it is the
// text's shorter variant, which the font's measurement leaves out.
constexpr char16_t kVariantSeparator = 0x9C;

// What the table of advances holds for a character not measured yet, and
// for one whose text is always shaped.
constexpr qreal kNotAsked = -1;
constexpr qreal kNotEstimated = -2;

// Within the estimate's reach of the widest, a text is shaped after all:
// shaping may put pairs of characters nearer or farther, or join them, so a
// text's shaped width may stray a little from the sum of its characters.
int Slack(qreal estimate) {
    return 2 + static_cast<int>(estimate / 32);
}

// The characters a sum of advances estimates well: those of scripts that
// shaping does not join or reorder (the characters of Latin-1, Shift-JIS and
// their like), not controls (a tab's width depends on where it stands), not
// halves of a surrogate pair, marks or format characters other than the
// soft hyphen, which draws nothing within a line.
bool Estimated(QChar c) {
    if (c.unicode() < 0x20 || c.isSurrogate()) {
        return false;
    }
    switch (c.category()) {
        case QChar::Mark_NonSpacing:
        case QChar::Mark_SpacingCombining:
        case QChar::Mark_Enclosing:
        case QChar::Separator_Line:
        case QChar::Separator_Paragraph:
            return false;
        case QChar::Other_Format:
            return c.unicode() == 0xAD;
        default:
            break;
    }
    switch (c.script()) {
        case QChar::Script_Common:
        case QChar::Script_Latin:
        case QChar::Script_Greek:
        case QChar::Script_Cyrillic:
        case QChar::Script_Han:
        case QChar::Script_Hiragana:
        case QChar::Script_Katakana:
            return true;
        default:
            return false;
    }
}

}  // namespace

TextWidths::TextWidths(const QFont& font, int margin)
    : metrics_(font), unrounded_(font), margin_(margin) {
    for (int c = 0; c < 128; ++c) {
        ascii_[static_cast<std::size_t>(c)] = unrounded_.horizontalAdvance(QChar(c));
    }
}

int TextWidths::WidthIfWider(std::string_view text, int widest) {
    int width = 0;
    if (AsciiWidth(text, width)) {
        return width;
    }
    const QString shown = DisplayText(text);
    if (advances_.empty()) {
        advances_.assign(0x10000, kNotAsked);
    }
    qreal estimate = 0;
    for (const QChar c : shown) {
        if (c.unicode() == kVariantSeparator) {
            break;
        }
        const qreal advance = Advance(c);
        if (advance == kNotEstimated) {
            return ShapedWidth(shown);
        }
        estimate += advance;
    }
    width = static_cast<int>(std::ceil(estimate)) + margin_;
    return width + Slack(estimate) >= widest ? ShapedWidth(shown) : width;
}

bool TextWidths::AsciiWidth(std::string_view text, int& width) const {
    qreal sum = 0;
    for (const char c : text) {
        if (static_cast<unsigned char>(c) >= 128) {
            return false;
        }
        sum += ascii_[static_cast<unsigned char>(c)];
    }
    width = static_cast<int>(std::ceil(sum)) + margin_;
    return true;
}

qreal TextWidths::Advance(QChar c) {
    qreal& advance = advances_[c.unicode()];
    if (advance == kNotAsked) {
        advance = Estimated(c) ? unrounded_.horizontalAdvance(QString(c)) : kNotEstimated;
    }
    return advance;
}

int TextWidths::ShapedWidth(const QString& shown) const {
    return metrics_.horizontalAdvance(shown) + margin_;
}
