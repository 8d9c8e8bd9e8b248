#include "vcl/TextWidths.h"

#include <QByteArrayView>
#include <QFontMetricsF>
#include <QHashFunctions>
#include <cmath>

#include "win32/DisplayText.h"
#include "win32/ShortUtf8.h"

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
    qreal estimate = 0;
    const bool fromUtf8 = EstimateUtf8(text, estimate);
    if (!fromUtf8) {
        DisplayTextInto(text, shown_);
        if (!Estimate(shown_, estimate)) {
            return ShapedWidth(shown_);
        }
    }
    width = static_cast<int>(std::ceil(estimate)) + margin_;
    if (width + Slack(estimate) < widest) {
        return width;
    }
    if (fromUtf8) {
        DisplayTextInto(text, shown_);
    }
    return ShapedWidth(shown_);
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
    const QChar* const text = shown.constData();
    const qsizetype end = shown.size();
    qsizetype at = 0;
    qreal sum = 0;
    while (at < end) {
        const QChar c = text[at];
        if (c.unicode() == kVariantSeparator) {
            break;
        }
        const qreal advance = advances_.Of(c);
        if (advance != CharacterAdvances::kNotEstimated) {
            sum += advance;
            ++at;
            continue;
        }
        if (c.unicode() < 0x20) {
            return false;
        }
        qsizetype start = at;
        if (at > 0) {
            --start;
            sum -= advances_.Of(text[start]);
        }
        while (at < end && text[at].unicode() >= 0x20 && text[at].unicode() != kVariantSeparator &&
               advances_.Of(text[at]) == CharacterAdvances::kNotEstimated) {
            ++at;
        }
        sum += advances_.OfRun(QStringView(text + start, at - start));
    }
    estimate += sum;
    return true;
}

// As Estimate, read as the text is decoded, with no decoded copy: a run is
// taken from the character before the first not estimated alone to the next
// estimated one and measured once per distinct bytes. Past the variant
// separator the rest is only checked to be such UTF-8, as it must be for the
// text to be shown as UTF-8 at all.
bool TextWidths::EstimateUtf8(std::string_view text, qreal& estimate) {
    qreal sum = 0;
    qreal previousAdvance = 0;
    std::size_t previous = 0;
    std::size_t run = std::string_view::npos;
    std::size_t end = text.size();
    for (std::size_t at = 0; at < text.size();) {
        const std::size_t from = at;
        char16_t unit = 0;
        if (!NextShortUtf8(text, at, unit)) {
            return false;
        }
        const qreal advance = advances_.Of(QChar(unit));
        if (advance != CharacterAdvances::kNotEstimated && unit != kVariantSeparator) {
            sum += advance;
            if (run != std::string_view::npos) {
                sum += Utf8RunWidth(text.substr(run, from - run));
                run = std::string_view::npos;
            }
            previous = from;
            previousAdvance = advance;
            continue;
        }
        if (unit == kVariantSeparator) {
            end = from;
            break;
        }
        if (unit < 0x20) {
            return false;
        }
        if (run == std::string_view::npos) {
            run = from > 0 ? previous : from;
            sum -= from > 0 ? previousAdvance : 0;
        }
        previous = from;
        previousAdvance = advance;
    }
    if (end != text.size() && !IsShortUtf8(text.substr(end))) {
        return false;
    }
    if (run != std::string_view::npos) {
        sum += Utf8RunWidth(text.substr(run, end - run));
    }
    estimate = sum;
    return true;
}

std::size_t TextWidths::BytesHash::operator()(std::string_view bytes) const {
    return qHash(QByteArrayView(bytes.data(), static_cast<qsizetype>(bytes.size())));
}

qreal TextWidths::Utf8RunWidth(std::string_view run) {
    const auto found = utf8Runs_.find(run);
    if (found != utf8Runs_.end()) {
        return found->second;
    }
    if (utf8Runs_.size() >= kMostShaped) {
        utf8Runs_.clear();
    }
    const QString shown = QString::fromUtf8(run.data(), static_cast<qsizetype>(run.size()));
    const qreal width = advances_.OfRun(shown);
    utf8Runs_.emplace(run, width);
    return width;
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
