// A drop-down combo box with an edit field, unsorted. The program's own
// changes (reset, append, select) never report a selection change; only an
// entry the user chooses does. Text typed into the edit field chooses nothing.
#pragma once

#include <QComboBox>
#include <functional>
#include <string>
#include <string_view>

namespace ui {

class ComboBox : public QComboBox {
public:
    // `dropHeight`: field and list together, in pixels.
    ComboBox(QWidget* parent, int dropHeight);

    // Selects the entry at `pos`; -1 or a position past the end clears the
    // selection and the edit field. Returns `pos`, or CB_ERR when cleared.
    int setCurSel(int pos);
    // Position of the selected entry, or CB_ERR when none is.
    int curSel() const;
    void resetContent();
    // Appends at the end; returns the entry's position.
    int addString(std::string_view text);
    std::string entry(int pos) const;

    void setSelChangeHandler(std::function<void()> handler) { onSelChange_ = std::move(handler); }

private:
    std::function<void()> onSelChange_;
};

}  // namespace ui
