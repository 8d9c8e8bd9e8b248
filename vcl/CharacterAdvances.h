#pragma once

#include <QChar>
#include <QFont>
#include <QFontMetricsF>
#include <QString>
#include <QStringView>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

// What the characters of a text measure in one font, each asked once: a
// character's unrounded advance as it draws alone, the width of a run of
// characters that only draw right together, and the character another
// shapes exactly like, so texts that differ only in such characters are
// shaped once.
class CharacterAdvances {
  public:
    // What Of says of a character whose width depends on its neighbours.
    static constexpr qreal kNotEstimated = -2;

    explicit CharacterAdvances(const QFont& font);

    // The character's advance alone, or kNotEstimated for a control, a half
    // of a surrogate pair, a mark, a format character other than the soft
    // hyphen, or a character of a script that shaping joins or reorders.
    qreal Of(QChar c) {
        const qreal advance = advances_[c.unicode()];
        if (advance >= 0) {
            return advance;
        }
        return advance == kNotAsked ? Ask(c) : advance;
    }
    // The unrounded width of a run of characters shaped alone.
    qreal OfRun(QStringView run);
    // A character that stands in for c in every text at the same width:
    // '0' for an ASCII digit when the font gives the ten digits one advance
    // and kerns none of them apart from '0'; the first ideograph of the same
    // advance for an ideograph (ideographs are set in boxes that fonts do
    // not kern); c itself otherwise.
    QChar StandIn(QChar c) {
        const char16_t standIn = standIns_.empty() ? 0 : standIns_[c.unicode()];
        return QChar(standIn == 0 ? AskStandIn(c) : standIn);
    }

  private:
    static constexpr qreal kNotAsked = -1;

    // Of and StandIn for a character not asked before: asked and kept.
    qreal Ask(QChar c);
    char16_t AskStandIn(QChar c);

    struct RunHash {
        using is_transparent = void;
        std::size_t operator()(std::u16string_view run) const;
    };

    char16_t FindStandIn(QChar c);
    // Whether the font gives the ten ASCII digits one advance and kerns
    // none of them apart from '0' (asked once).
    bool DigitsAreAlike();
    bool DigitsAlike() const;

    QFontMetricsF metrics_;
    std::vector<qreal> advances_;                         // per UTF-16 unit
    std::vector<char16_t> standIns_;                      // per UTF-16 unit, 0 when not asked yet
    std::vector<std::pair<qreal, char16_t>> ideographs_;  // the stand-in of each advance
    std::unordered_map<std::u16string, qreal, RunHash, std::equal_to<>> runs_;
    std::optional<bool> digitsAlike_;
};
