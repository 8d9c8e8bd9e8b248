#pragma once

#include <QFont>
#include <QFontMetrics>
#include <QHash>
#include <QString>
#include <array>
#include <string_view>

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

  private:
    // A plain ASCII text's width into width, or false for any other text.
    bool AsciiWidth(std::string_view text, int& width) const;
    // The sum of the shown text's advances into estimate, runs of
    // characters that draw only together taken as one, or false for a text
    // that must be shaped to be known at all.
    bool Estimate(const QString& shown, qreal& estimate);
    int ShapedWidth(const QString& shown);

    QFontMetrics metrics_;
    int margin_;
    std::array<qreal, 128> ascii_{};
    CharacterAdvances advances_;
    QHash<QString, int> shaped_;  // by the text with each character's stand-in
    QString shown_;               // the text being measured, its room kept
    QString key_;                 // its key in shaped_, its room kept
};
