// A text-less static control with a raised double border whose inside the
// program fills with a solid colour. The colour stays until the next fill,
// also when the patch is repainted after being uncovered.
#pragma once

#include <QFrame>
#include <optional>

#include "win_constants.h"

namespace ui {

class ColourPatch : public QFrame {
public:
    explicit ColourPatch(QWidget* parent);

    // Fills the client rectangle (inside the border).
    void fillSolid(COLORREF colour);
    std::optional<COLORREF> filledColour() const { return colour_; }
    // The colour as painted, read from the centre of the rendered control.
    COLORREF renderedColour();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    std::optional<COLORREF> colour_;
};

QColor toQColor(COLORREF colour);
COLORREF toColorref(const QColor& colour);

}  // namespace ui
