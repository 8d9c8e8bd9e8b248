#pragma once

#include <QFont>
#include <QFontMetrics>
#include <QFontMetricsF>
#include <array>
#include <string_view>
#include <vector>

// How wide the list draws a text in one font, margin included, in pixels.
// Plain ASCII is measured from a table of unrounded character advances,
// summed and then rounded up, so a long name is never measured narrower
// than it draws; anything else is decoded (DisplayText) and shaped as it
// will be drawn. Shaping a long name shown byte by byte costs tens of
// microseconds, so where only the widest text counts, a text is shaped only
// when an estimate from per-character advances says it may be the widest.
class TextWidths {
  public:
    TextWidths(const QFont& font, int margin);

    // The text's width when that may exceed widest; otherwise a width no
    // greater than widest, and the text need not be shaped.
    int WidthIfWider(std::string_view text, int widest);

  private:
    // A plain ASCII text's width into width, or false for any other text.
    bool AsciiWidth(std::string_view text, int& width) const;
    qreal Advance(QChar c);
    int ShapedWidth(const QString& shown) const;

    QFontMetrics metrics_;
    QFontMetricsF unrounded_;
    int margin_;
    std::array<qreal, 128> ascii_{};
    std::vector<qreal> advances_;  // per UTF-16 unit, each shaped alone; made when first needed
};
