#include "vcl/CharacterAdvances.h"

namespace {

constexpr std::size_t kUnits = 0x10000;

// Runs are few in real names; past this many distinct ones the cache starts
// again, so a folder of endlessly varied runs costs bounded memory.
constexpr std::size_t kMostRuns = 1 << 14;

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

// The character middle between two of each printable ASCII character.
QString AmongAscii(QChar middle) {
    QString text;
    for (char16_t around = 0x20; around < 0x7F; ++around) {
        text += QChar(around);
        text += middle;
        text += QChar(around);
    }
    return text;
}

bool IsDigit(QChar c) {
    return c.unicode() >= '0' && c.unicode() <= '9';
}

}  // namespace

CharacterAdvances::CharacterAdvances(const QFont& font)
    : metrics_(font), advances_(kUnits, kNotAsked) {}

qreal CharacterAdvances::Ask(QChar c) {
    qreal& advance = advances_[c.unicode()];
    advance = Estimated(c) ? metrics_.horizontalAdvance(QString(c)) : kNotEstimated;
    return advance;
}

std::size_t CharacterAdvances::RunHash::operator()(std::u16string_view run) const {
    return std::hash<std::u16string_view>()(run);
}

qreal CharacterAdvances::OfRun(QStringView run) {
    const std::u16string_view key(run.utf16(), static_cast<std::size_t>(run.size()));
    const auto found = runs_.find(key);
    if (found != runs_.end()) {
        return found->second;
    }
    if (runs_.size() >= kMostRuns) {
        runs_.clear();
    }
    const qreal width = metrics_.horizontalAdvance(run.toString());
    runs_.emplace(key, width);
    return width;
}

bool CharacterAdvances::DigitsAreAlike() {
    if (!digitsAlike_) {
        digitsAlike_ = DigitsAlike();
    }
    return *digitsAlike_;
}

char16_t CharacterAdvances::AskStandIn(QChar c) {
    if (standIns_.empty()) {
        standIns_.assign(kUnits, 0);
    }
    char16_t& standIn = standIns_[c.unicode()];
    standIn = FindStandIn(c);
    return standIn;
}

char16_t CharacterAdvances::FindStandIn(QChar c) {
    if (IsDigit(c)) {
        return DigitsAreAlike() ? u'0' : c.unicode();
    }
    if (c.script() != QChar::Script_Han || Of(c) == kNotEstimated) {
        return c.unicode();
    }
    const qreal advance = Of(c);
    for (const auto& [width, ideograph] : ideographs_) {
        if (width == advance) {
            return ideograph;
        }
    }
    ideographs_.emplace_back(advance, c.unicode());
    return c.unicode();
}

// Whether every digit draws as wide as '0' beside each printable ASCII
// character on either side and beside every digit: then a digit's place in
// a text may be taken by any other at the same width. Each digit is tried in
// one text that holds it in every such place, so the trial costs a few
// shapings, not a thousand.
bool CharacterAdvances::DigitsAlike() const {
    const qreal zero = metrics_.horizontalAdvance(QChar(u'0'));
    QString pairs;
    for (char16_t digit = u'0'; digit <= u'9'; ++digit) {
        if (metrics_.horizontalAdvance(QChar(digit)) != zero) {
            return false;
        }
        for (char16_t next = u'0'; next <= u'9'; ++next) {
            pairs += QChar(digit);
            pairs += QChar(next);
        }
    }
    if (metrics_.horizontalAdvance(pairs) != static_cast<qreal>(pairs.size()) * zero) {
        return false;
    }
    const qreal withZero = metrics_.horizontalAdvance(AmongAscii(QChar(u'0')));
    for (char16_t digit = u'1'; digit <= u'9'; ++digit) {
        if (metrics_.horizontalAdvance(AmongAscii(QChar(digit))) != withZero) {
            return false;
        }
    }
    return true;
}
