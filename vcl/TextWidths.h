#pragma once

#include <QFont>
#include <QFontMetrics>
#include <QHash>
#include <QString>
#include <array>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>

#include "vcl/CharacterAdvances.h"

// How wide the list draws a text in one font, margin included, in pixels.
// Plain ASCII is measured from a table of unrounded character advances,
// summed and then rounded up, so a long name is never measured narrower
// than it draws; anything else is decoded (DisplayText) and shaped as it
// will be drawn. Shaping a long name shown byte by byte costs tens of
// microseconds, so where only the widest text counts, a text is shaped only
// when an estimate from its characters' advances says it may be the widest,
// and texts that shape alike (the same but for digits or ideographs of one
// width) are shaped once.
class TextWidths {
  public:
    TextWidths(const QFont& font, int margin);

    // The text's width when that may exceed widest; otherwise a width no
    // greater than widest, and the text need not be shaped.
    int WidthIfWider(std::string_view text, int widest);
    // Widens widest to the text's width when the text is wider; true when
    // it did.
    bool Widen(std::string_view text, int& widest) {
        const int width = WidthIfWider(text, widest);
        if (width <= widest) {
            return false;
        }
        widest = width;
        return true;
    }

  private:
    // A plain ASCII text's width into width, or false for any other text.
    bool AsciiWidth(std::string_view text, int& width) const;
    // The sum of the shown text's advances into estimate, runs of
    // characters that draw only together taken as one, or false for a text
    // that must be shaped to be known at all.
    bool Estimate(const QString& shown, qreal& estimate);
    // The same estimate read straight from UTF-8 of one- to three-byte
    // characters (the commonest names), runs looked up by their bytes; false
    // for any other text and for a text that must be shaped to be known.
    bool EstimateUtf8(std::string_view text, qreal& estimate);
    // The unrounded width of a run given as its UTF-8 bytes.
    qreal Utf8RunWidth(std::string_view run);
    int ShapedWidth(const QString& shown);

    struct BytesHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view bytes) const;
    };

    QFontMetrics metrics_;
    int margin_;
    std::array<qreal, 128> ascii_{};
    CharacterAdvances advances_;
    std::unordered_map<std::string, qreal, BytesHash, std::equal_to<>> utf8Runs_;
    QHash<QString, int> shaped_;  // by the text with each character's stand-in
    QString shown_;               // the text being measured, its room kept
    QString key_;                 // its key in shaped_, its room kept
};
