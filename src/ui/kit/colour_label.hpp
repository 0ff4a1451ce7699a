// A label whose text colour carries a meaning (the clock's delays and modes): where that colour
// is faint on the label's background, the text gets a dark outline, so it reads without
// changing its colour.
#pragma once

#include <QLabel>

namespace quentaro::ui {

class ColourLabel final : public QLabel {
    Q_OBJECT
  public:
    using QLabel::QLabel;

    // True when the text is drawn with the outline: its colour alone has too little contrast.
    bool outlined() const;
    // The colour of the outline.
    static QColor outlineColour() { return {0, 0, 0}; }

  protected:
    void paintEvent(QPaintEvent* event) override;
};

}  // namespace quentaro::ui
