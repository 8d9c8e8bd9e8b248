#include "vcl/TextWidths.h"

#include <QFontMetricsF>
#include <cmath>

#include "win32/DisplayText.h"

namespace {

// The character at which a measured text ends: what follows it is the
// text's shorter variant, which the font's measurement leaves out.
constexpr char16_t kVariantSeparator = 0x9C;

// Texts that shape alike are few in a real folder; past this many the cache
// starts again, so a folder of a million distinct near-widest names costs
// bounded memory.
constexpr qsizetype kMostShaped = 1 << 14;

// Within the estimate's reach of the widest, a text is shaped after all:
// shaping may put pairs of characters nearer or farther, or join them, so a
// text's shaped width may stray a little from the sum of its characters.
int Slack(qreal estimate) {
    return 2 + static_cast<int>(estimate / 32);
}

}  // namespace

TextWidths::TextWidths(const QFont& font, int margin)
    : metrics_(font), margin_(margin), advances_(font) {
    const QFontMetricsF unrounded(font);
    for (int c = 0; c < 128; ++c) {
        ascii_[static_cast<std::size_t>(c)] = unrounded.horizontalAdvance(QChar(c));
    }
}

int TextWidths::WidthIfWider(std::string_view text, int widest) {
    int width = 0;
    if (AsciiWidth(text, width)) {
        return width;
    }
    DisplayTextInto(text, shown_);
    qreal estimate = 0;
    if (!Estimate(shown_, estimate)) {
        return ShapedWidth(shown_);
    }
    width = static_cast<int>(std::ceil(estimate)) + margin_;
    return width + Slack(estimate) >= widest ? ShapedWidth(shown_) : width;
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

// A run starts at the character before the first that is not estimated
// alone (the base a mark sits on) and takes every such character after it.
bool TextWidths::Estimate(const QString& shown, qreal& estimate) {
    const qsizetype stop = shown.indexOf(QChar(kVariantSeparator));
    const qsizetype end = stop < 0 ? shown.size() : stop;
    qsizetype at = 0;
    while (at < end) {
        if (shown[at].unicode() < 0x20) {
            return false;
        }
        const qreal advance = advances_.Of(shown[at]);
        if (advance != CharacterAdvances::kNotEstimated) {
            estimate += advance;
            ++at;
            continue;
        }
        qsizetype start = at;
        if (at > 0) {
            --start;
            estimate -= advances_.Of(shown[start]);
        }
        while (at < end && shown[at].unicode() >= 0x20 &&
               advances_.Of(shown[at]) == CharacterAdvances::kNotEstimated) {
            ++at;
        }
        estimate += advances_.OfRun(QStringView(shown).sliced(start, at - start));
    }
    return true;
}

int TextWidths::ShapedWidth(const QString& shown) {
    key_.resize(shown.size());
    QChar* const key = key_.data();
    for (qsizetype at = 0; at < shown.size(); ++at) {
        key[at] = advances_.StandIn(shown[at]);
    }
    const auto found = shaped_.constFind(key_);
    if (found != shaped_.constEnd()) {
        return *found;
    }
    if (shaped_.size() >= kMostShaped) {
        shaped_.clear();
    }
    const int width = metrics_.horizontalAdvance(shown) + margin_;
    shaped_.insert(key_, width);
    return width;
}
