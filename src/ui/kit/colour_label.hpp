// SPDX-License-Identifier: GPL-3.0-or-later
// A label whose text colour carries a meaning (the clock's delays and modes, the budget's red
// percentage): where that colour is faint on the label's background, a text large enough gets a
// dark outline and a smaller one, which an outline would smear, a darker shade of its colour; so
// it reads without losing its colour.
#pragma once

#include <QLabel>

namespace quentaro::ui {

class ColourLabel final : public QLabel {
    Q_OBJECT
  public:
    using QLabel::QLabel;

    // True when the text's colour alone has too little contrast on the background.
    bool faint() const;
    // True when the text is drawn with the outline: it is faint and large enough to carry one on
    // a surface of the given device pixel ratio.
    bool outlined(double devicePixelRatio) const;
    bool outlined() const { return outlined(devicePixelRatioF()); }
    // The colour the text is drawn in: its own, or, where it is faint and small, the darker
    // shade of it that reads on the background.
    QColor textColour(double devicePixelRatio) const;
    QColor textColour() const { return textColour(devicePixelRatioF()); }
    // The colour of the outline.
    static QColor outlineColour() { return {0, 0, 0}; }

  protected:
    void paintEvent(QPaintEvent* event) override;
};

// The shade of `colour`, darkened keeping its hue, that has a legible contrast on `background`
// (black at the end).
QColor LegibleShade(const QColor& colour, const QColor& background);

}  // namespace quentaro::ui
